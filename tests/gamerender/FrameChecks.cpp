/*
 * Measures rendered pictures by walking a rectangle of pixels and gathering colour bins,
 * brightness or matches to a colour. The rectangle measures share one walk that clips to the
 * picture first, and the averages divide by the same clipped area. The frame check combines three
 * of these measures, while the last two functions turn world points and UI elements into pixel
 * positions to measure around.
 */
#include "FrameChecks.hpp"

#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <map>

#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Texture.hpp"
#include "platform/ui/UILayout.hpp"

namespace FrameChecks {

namespace {

// Keeps the top four bits of each channel and packs them into one map key, ignoring alpha: (255,
// 128, 16) gives 15, 8 and 1, so 0xF81. Bins have hard edges, so 15 and 16 count as different
// colours.
int QuantisedColor(const Engine::Rgba8 pixel) {
    return (pixel.R >> 4) << 8 | (pixel.G >> 4) << 4 | (pixel.B >> 4);
}

// Takes floats so that scaled channels are compared without rounding. The tolerance is inclusive
// and alpha plays no part.
bool WithinEachChannel(float r, float g, float b, const Engine::Rgba8 expected, int tolerance) {
    return std::abs(r - expected.R) <= tolerance && std::abs(g - expected.G) <= tolerance &&
           std::abs(b - expected.B) <= tolerance;
}

template <class Visit> void ForEachPixel(const Engine::FrameImage& image, PixelRect rect, Visit visit) {
    // Keeps image.At inside the picture; an empty or inverted rectangle visits nothing.
    rect = Clip(image, rect);
    for (int y = rect.Y0; y < rect.Y1; ++y)
        for (int x = rect.X0; x < rect.X1; ++x)
            visit(image.At(x, y));
}

} // namespace

PixelRect Whole(const Engine::FrameImage& image) {
    return {0, 0, image.Width, image.Height};
}

// Rounds the centre to whole pixels first: (100.4, 50.5) with halfSide 3 gives x 97 to 103 and y
// 48 to 54, ends excluded. Near an edge the square shrinks.
PixelRect Around(const Engine::FrameImage& image, Engine::Vector2 centre, int halfSide) {
    const int x = static_cast<int>(std::lround(centre.x)), y = static_cast<int>(std::lround(centre.y));
    return Clip(image, {x - halfSide, y - halfSide, x + halfSide, y + halfSide});
}

// Clamps each edge on its own, so a rectangle wholly outside collapses to no area: x 400 to 420 in
// a picture 360 wide becomes 360 to 360.
PixelRect Clip(const Engine::FrameImage& image, PixelRect rect) {
    rect.X0 = std::clamp(rect.X0, 0, image.Width);
    rect.X1 = std::clamp(rect.X1, 0, image.Width);
    rect.Y0 = std::clamp(rect.Y0, 0, image.Height);
    rect.Y1 = std::clamp(rect.Y1, 0, image.Height);
    return rect;
}

int DistinctColors(const Engine::FrameImage& image, PixelRect rect) {
    std::map<int, int> colors;
    ForEachPixel(image, rect, [&](Engine::Rgba8 pixel) { ++colors[QuantisedColor(pixel)]; });
    return static_cast<int>(colors.size());
}

double LargestColorShare(const Engine::FrameImage& image, PixelRect rect) {
    std::map<int, int> colors;
    ForEachPixel(image, rect, [&](Engine::Rgba8 pixel) { ++colors[QuantisedColor(pixel)]; });
    int largest = 0;
    for (const auto& [color, count] : colors)
        largest = std::max(largest, count);
    // The walk saw clipped pixels only, so dividing by the unclipped area would understate the
    // share. An empty rectangle reports 1.0, the same as one flat colour, and so fails an upper
    // limit.
    const int area = Clip(image, rect).Area();
    return area > 0 ? static_cast<double>(largest) / area : 1.0;
}

float MeanLuminance(const Engine::FrameImage& image, PixelRect rect) {
    double total = 0;
    ForEachPixel(image, rect, [&](Engine::Rgba8 pixel) {
        // Rec. 709 weights, which add up to 1, applied to the stored channel values as they are:
        // white gives 1.0 and pure green 0.7152.
        total += (0.2126 * pixel.R + 0.7152 * pixel.G + 0.0722 * pixel.B) / 255.0;
    });
    const int area = Clip(image, rect).Area();
    return area > 0 ? static_cast<float>(total / area) : 0.0f;
}

int CountColor(const Engine::FrameImage& image, PixelRect rect, const Engine::Color& color, int tolerance) {
    const Engine::Rgba8 expected = Engine::Rgba8::FromColor(color);
    int count = 0;
    ForEachPixel(image, rect, [&](Engine::Rgba8 pixel) {
        if (WithinEachChannel(pixel.R, pixel.G, pixel.B, expected, tolerance))
            ++count;
    });
    return count;
}

int CountShadesOf(const Engine::FrameImage& image, PixelRect rect, const Engine::Color& color,
                  int tolerance) {
    const Engine::Rgba8 expected = Engine::Rgba8::FromColor(color);
    const float expectedPeak = std::max({expected.R, expected.G, expected.B});
    int count = 0;
    ForEachPixel(image, rect, [&](Engine::Rgba8 pixel) {
        const float peak = std::max({pixel.R, pixel.G, pixel.B});
        // Too dark to tell a hue from its shadow.
        if (peak < 40.0f)
            return;
        // For a colour (200, 100, 50), a pixel (100, 50, 25) is scaled by 2 and matches exactly,
        // while (100, 100, 25) becomes (200, 200, 50) and misses on green. Scaling also magnifies
        // rounding: at a peak of 40, one channel step counts as 5 against the tolerance. The
        // cut-off above also keeps the divisor from being zero.
        const float scale = expectedPeak / peak;
        if (WithinEachChannel(pixel.R * scale, pixel.G * scale, pixel.B * scale, expected, tolerance))
            ++count;
    });
    return count;
}

int CountTexels(const Engine::Texture& texture, const Engine::Color& color, int tolerance) {
    const Engine::Rgba8 expected = Engine::Rgba8::FromColor(color);
    return static_cast<int>(
        std::count_if(texture.Pixels().begin(), texture.Pixels().end(), [&](Engine::Rgba8 texel) {
            return WithinEachChannel(texel.R, texel.G, texel.B, expected, tolerance);
        }));
}

void ExpectShowsTheGame(const Engine::FrameImage& image, const std::string& name) {
    const PixelRect whole = Whole(image);
    // The pastel scene is bright everywhere; a frame that failed to draw is black or one flat colour (the
    // canvas seen from above covers about two thirds of step two).
    EXPECT_GT(MeanLuminance(image, whole), 0.35f) << name;
    // A flat white frame passes the brightness check but has one colour with a share of 1.0, so
    // these two catch it.
    EXPECT_GT(DistinctColors(image, whole), 40) << name;
    EXPECT_LT(LargestColorShare(image, whole), 0.8) << name;
}

std::optional<Engine::Vector2> ScreenPoint(const Engine::Vector3& world, int width, int height) {
    const Engine::Camera* camera = Engine::Camera::Main();
    if (camera == nullptr)
        return std::nullopt;
    const Engine::Vector3 screen = camera->WorldToScreenPoint(
        world, Engine::Vector2(static_cast<float>(width), static_cast<float>(height)));
    // Depth of zero or less means at or behind the camera, where x and y name no visible spot. A
    // point in front may still lie outside the picture, since x and y are not checked.
    if (screen.z <= 0.0f)
        return std::nullopt;
    return Engine::Vector2(screen.x, screen.y);
}

std::optional<PixelRect> ElementRect(const Engine::GameObject& element) {
    const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(element);
    if (!rect.has_value())
        return std::nullopt;
    // Rounds outward so that partly covered pixels count: X 10.4 with width 20.3 ends at 30.7 and
    // gives 10 to 31. The result is not clipped to the picture.
    return PixelRect{static_cast<int>(std::floor(rect->X)), static_cast<int>(std::floor(rect->Y)),
                     static_cast<int>(std::ceil(rect->X + rect->Width)),
                     static_cast<int>(std::ceil(rect->Y + rect->Height))};
}

} // namespace FrameChecks
