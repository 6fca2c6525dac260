#include "art/PatternPictures.hpp"

#include <array>
#include <cmath>

#include "art/DrawingTable.hpp"
#include "art/SeededRandom.hpp"

namespace Velto::Art {

namespace {

// Patterns stay near white so the canvas material's tint decides the colour. Each tiles seamlessly.
void Linen(PictureCanvas& canvas) {
    const int width = canvas.Width();
    const int height = canvas.Height();
    Engine::RandomSource random = SeededRandom(Engine::RandomSource::SeedOf("pattern_linen"));
    std::vector<float> rows(static_cast<size_t>(height));
    std::vector<float> columns(static_cast<size_t>(width));
    for (float& row : rows)
        row = random.RangeExclusive(-1.0f, 1.0f);
    for (float& column : columns)
        column = random.RangeExclusive(-1.0f, 1.0f);
    const float pixel = canvas.PixelSize();
    const float half = canvas.HalfWidth();
    canvas.FillAll([&](Vector2 p) {
        const int x = std::clamp(static_cast<int>((p.x + half) / pixel), 0, width - 1);
        const int y = std::clamp(static_cast<int>((p.y + 1.0f) / pixel), 0, height - 1);
        // Warp and weft threads: alternate rows and columns lie on top.
        const bool warpOnTop = ((x / 2) + (y / 2)) % 2 == 0;
        const float thread = warpOnTop ? columns[static_cast<size_t>(x)] : rows[static_cast<size_t>(y)];
        return Shade(Palette::White, 0.05f + 0.03f * thread);
    });
}

void Dots(PictureCanvas& canvas) {
    canvas.FillAll([](Vector2) { return Palette::White; });
    // Eight dots across, offset every other row; the grid divides the picture so edges meet.
    const float step = 0.25f;
    for (int row = 0; row <= 8; ++row)
        for (int column = -1; column <= 8; ++column) {
            const float x = -1.0f + step * (static_cast<float>(column) + (row % 2 == 0 ? 0.0f : 0.5f));
            const float y = -1.0f + step * static_cast<float>(row);
            canvas.Fill(Shape::Circle({x, y}, 0.045f), Color::FromHex("#EADFD3"));
        }
}

void Stripes(PictureCanvas& canvas) {
    canvas.FillAll([](Vector2 p) {
        // Diagonal soft stripes, eight per tile so the ends meet.
        const float phase = (p.x + p.y) * 2.0f;
        const float wave = 0.5f + 0.5f * std::cos(phase * glm::pi<float>() * 2.0f);
        return Mix(Palette::White, Color::FromHex("#F0E6DA"), std::clamp((wave - 0.45f) * 6.0f, 0.0f, 1.0f));
    });
}

void Paint(PictureCanvas& canvas) {
    // Seen from above, centre of the picture is the middle of the paint; the wall is the rim.
    canvas.FillAll([](Vector2 p) {
        const float r = std::min(glm::length(p), 1.0f);
        return Shade(Palette::White, 0.18f * std::pow(r, 3.0f));
    });
}

constexpr std::array<Drawing, 4> Patterns{{
    {"pattern_linen", Linen},
    {"pattern_dots", Dots},
    {"pattern_stripes", Stripes},
    {"paint_surface", Paint},
}};

constexpr std::array<std::string_view, Patterns.size() + 1> PatternIds = [] {
    std::array<std::string_view, Patterns.size() + 1> ids{};
    for (size_t i = 0; i < Patterns.size(); ++i)
        ids[i] = Patterns[i].Key;
    ids[Patterns.size()] = "sky_gradient";
    return ids;
}();

} // namespace

std::optional<DrawnPicture> PatternPictures::Draw(std::string_view generator, std::string_view name,
                                                  int width, int height) {
    if (generator == "sky_gradient") {
        PictureCanvas canvas(width, height);
        size_t environment = 0;
        if (name.size() >= 2 && name[name.size() - 2] == '0' && name.back() >= '1' && name.back() <= '3')
            environment = static_cast<size_t>(name.back() - '1');
        const auto& sky = Palette::Skies[environment];
        canvas.FillAll(
            [&](Vector2 p) { return Mix(sky[1], sky[0], std::clamp(p.y * 0.5f + 0.5f, 0.0f, 1.0f)); });
        return canvas.ToPicture();
    }
    return DrawByKey(Patterns, generator, width, height);
}

std::span<const std::string_view> PatternPictures::Generators() {
    return PatternIds;
}

} // namespace Velto::Art
