#include "art/GoalHandPicture.hpp"

#include <algorithm>

#include "art/SeededRandom.hpp"

namespace Velto::Art {

namespace {

Shape Scaled(const Shape& shape, float scale, Vector2 offset) {
    const Box2& box = shape.Bounds();
    return Shape([shape, scale, offset](Vector2 p) { return shape.Distance((p - offset) / scale) * scale; },
                 {box.Min * scale + offset, box.Max * scale + offset});
}

// The middle of the print's box, so a card can centre the hand.
const Vector2 PrintMiddle{-0.09f, 0.06f};

} // namespace

void GoalHandPicture::PaintHand(PictureCanvas& canvas, std::span<const Color> colors, const Color& base,
                                float scale, float outline, Vector2 offset) {
    const HandLayout& layout = HandLayout::Print();
    const Shape hand = Scaled(layout.Silhouette(), scale, offset);
    if (outline > 0.0f)
        canvas.Fill(hand.Grown(outline), Palette::Outline);
    canvas.Fill(hand, base);
    if (colors.empty())
        return;
    // The hand is dragged across the buckets in a row, so each colour takes a band from the thumb side
    // to the little finger, with blotches that spill a little into their neighbours.
    const float left = -0.55f;
    const float right = 0.38f;
    const float band = (right - left) / static_cast<float>(colors.size());
    SeededRandom random(SeededRandom::SeedOf("goal_hand") + colors.size());
    for (size_t i = 0; i < colors.size(); ++i) {
        const float x0 = left + band * static_cast<float>(i);
        for (int blot = 0; blot < 9; ++blot) {
            const Vector2 at(random.Range(x0, x0 + band), random.Range(-0.5f, 0.6f));
            const float radius = random.Range(0.08f, 0.15f);
            const Shape blotch =
                Shape::Ellipse(at * scale, Vector2(radius, radius * random.Range(0.7f, 1.0f)) * scale,
                               random.Range(0.0f, 180.0f));
            canvas.Shadow(blotch.Intersect(hand), 0.02f * scale, colors[i]);
        }
        // A solid core so every colour shows clearly even where blotches are few.
        const Shape core = Shape::RoundedBox(Vector2((x0 + band * 0.5f) * scale, 0.0f) + offset,
                                             Vector2(band * 0.32f, 0.4f) * scale, band * 0.3f * scale);
        canvas.Shadow(core.Intersect(hand), 0.03f * scale, colors[i]);
    }
    // A soft shine across the palm keeps it from reading flat.
    canvas.Shadow(
        Scaled(Shape::Ellipse({-0.08f, -0.1f}, {0.12f, 0.2f}, -20.0f), scale, offset).Intersect(hand),
        0.08f * scale, WithAlpha(Palette::White, 0.25f));
}

std::unique_ptr<Engine::Texture> GoalHandPicture::Draw(std::span<const Color> colors, int width, int height) {
    PictureCanvas canvas(width, height);
    const float scale = 1.45f;
    const Vector2 offset = -PrintMiddle * scale + Vector2(0.0f, 0.03f);
    canvas.Shadow(Scaled(HandLayout::Print().Silhouette(), scale, offset).Moved({0.03f, -0.05f}), 0.06f,
                  WithAlpha(Palette::Outline, 0.25f));
    PaintHand(canvas, colors, Palette::Skin, scale, 0.03f, offset);
    return canvas.ToTexture();
}

} // namespace Velto::Art
