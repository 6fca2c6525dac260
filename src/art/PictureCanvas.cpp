/*
 * Rasterises shapes from their signed distances into a premultiplied float buffer, then converts
 * that to 8-bit pixels or a texture. Drawing calls turn distance into coverage through Ramp, and
 * Paint blends the colour over what is there, so later calls lie on top. Erase bypasses Paint and
 * scales the buffer directly. Sampled shapes hold one distance per pixel under the same index as
 * the buffer, so they are used only once Fits accepts their size.
 */
#include "art/PictureCanvas.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/Log.hpp"

namespace Velto::Art {

namespace {
// Falls from 1 at half of `width` inside the edge to 0 at half of it outside. With width 0.02, a
// distance of 0.005 gives 0.5 - 0.25 = 0.25. The width must be above zero; callers pass at least
// one pixel.
float Ramp(float distance, float width) {
    return std::clamp(0.5f - distance / width, 0.0f, 1.0f);
}
} // namespace

// Sizes below 1 become 1, so the divisions by height are defined. A 200 x 100 canvas gets a pixel
// size of 0.02 and a half-width of 2.
PictureCanvas::PictureCanvas(int width, int height)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixelSize(2.0f / static_cast<float>(_height)),
      _halfWidth(static_cast<float>(_width) / static_cast<float>(_height)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), glm::vec4(0)) {}

Vector2 PictureCanvas::PixelCentre(int x, int y) const {
    return {-_halfWidth + (static_cast<float>(x) + 0.5f) * _pixelSize,
            -1.0f + (static_cast<float>(y) + 0.5f) * _pixelSize};
}

void PictureCanvas::ForEachPixel(const Box2& bounds,
                                 const std::function<void(size_t, Vector2)>& visit) const {
    // The extra pixel on each side leaves room for the soft edge, which reaches half a pixel past
    // the shape. The clamps keep indices inside the buffer; a box well off the canvas leaves the
    // start above the end, so nothing is visited.
    const int x0 = std::max(0, static_cast<int>(std::floor((bounds.Min.x + _halfWidth) / _pixelSize)) - 1);
    const int x1 =
        std::min(_width - 1, static_cast<int>(std::ceil((bounds.Max.x + _halfWidth) / _pixelSize)) + 1);
    const int y0 = std::max(0, static_cast<int>(std::floor((bounds.Min.y + 1.0f) / _pixelSize)) - 1);
    const int y1 = std::min(_height - 1, static_cast<int>(std::ceil((bounds.Max.y + 1.0f) / _pixelSize)) + 1);
    for (int y = y0; y <= y1; ++y)
        for (int x = x0; x <= x1; ++x)
            visit(static_cast<size_t>(y) * _width + x, PixelCentre(x, y));
}

void PictureCanvas::Paint(const Box2& bounds, const std::function<float(size_t, Vector2)>& coverage,
                          const std::function<Color(Vector2)>& color) {
    ForEachPixel(bounds, [&](size_t index, Vector2 point) {
        glm::vec4& pixel = _pixels[index];
        const float cover = coverage(index, point);
        if (cover <= 0.0f)
            return;
        const Color c = color(point);
        const float alpha = std::clamp(c.A * cover, 0.0f, 1.0f);
        // Colour is multiplied by alpha before blending, as the buffer is premultiplied. White at
        // alpha 0.5 over opaque black gives 0.5 grey with alpha 0.5 + 1 * 0.5 = 1.
        pixel = glm::vec4(c.R * alpha, c.G * alpha, c.B * alpha, alpha) + pixel * (1.0f - alpha);
    });
}

void PictureCanvas::Fill(const Shape& shape, const Color& color) {
    Fill(shape, [&](Vector2) { return color; });
}

void PictureCanvas::Fill(const Shape& shape, const std::function<Color(Vector2)>& color) {
    Paint(
        shape.Bounds(), [&](size_t, Vector2 p) { return Ramp(shape.Distance(p), _pixelSize); }, color);
}

void PictureCanvas::FillOutlined(const Shape& shape, const Color& color, float width, const Color& outline) {
    // The grown shape goes first and is covered again except for its rim, so a translucent `color`
    // lets the outline show through.
    Fill(shape.Grown(width), outline);
    Fill(shape, color);
}

void PictureCanvas::Shadow(const Shape& shape, float softness, const Color& color) {
    const float width = std::max(softness, _pixelSize);
    // The box grows because the fade reaches width / 2 past the shape, more than the one-pixel
    // margin of ForEachPixel when the shadow is soft.
    Paint(
        shape.Bounds().Grown(width), [&](size_t, Vector2 p) { return Ramp(shape.Distance(p), width); },
        [&](Vector2) { return color; });
}

PictureCanvas::SampledShape PictureCanvas::Sample(const Shape& shape) const {
    SampledShape sample{shape.Bounds(), _width, _height, std::vector<float>(_pixels.size())};
    // Every pixel, not only the box: a clipped drawing's soft edge may reach past the box.
    ForEachPixel({{-_halfWidth, -1.0f}, {_halfWidth, 1.0f}},
                 [&](size_t index, Vector2 point) { sample.Distance[index] = shape.Distance(point); });
    return sample;
}

bool PictureCanvas::Fits(const SampledShape& sample) const {
    if (sample.Width == _width && sample.Height == _height && sample.Distance.size() == _pixels.size())
        return true;
    Engine::Log::Error("[ART] A shape sampled at " + std::to_string(sample.Width) + "x" +
                       std::to_string(sample.Height) + " cannot clip a " + std::to_string(_width) + "x" +
                       std::to_string(_height) + " picture.");
    return false;
}

void PictureCanvas::Shadow(const Shape& shape, const SampledShape& clip, float softness, const Color& color) {
    if (!Fits(clip))
        return;
    const float width = std::max(softness, _pixelSize);
    const Box2 bounds{glm::max(shape.Bounds().Min, clip.Bounds.Min),
                      glm::min(shape.Bounds().Max, clip.Bounds.Max)};
    Paint(
        bounds.Grown(width),
        [&](size_t index, Vector2 p) {
            // Well outside the clip nothing can show, whatever the shape: its distance is not needed.
            const float clipped = clip.Distance[index];
            // The larger of two distances is never below the clip's own, and Ramp only falls with
            // distance, so this early zero matches the full result.
            if (Ramp(clipped, width) <= 0.0f)
                return 0.0f;
            return Ramp(std::max(shape.Distance(p), clipped), width);
        },
        [&](Vector2) { return color; });
}

void PictureCanvas::Fill(const SampledShape& shape, float grownBy, const Color& color) {
    if (!Fits(shape))
        return;
    // Subtracting `grownBy` moves the edge outwards: grown by 0.02, a point 0.015 outside counts
    // as 0.005 inside. A negative value shrinks the shape, and the box then stays as it is.
    Paint(
        shape.Bounds.Grown(std::max(grownBy, 0.0f)),
        [&](size_t index, Vector2) { return Ramp(shape.Distance[index] - grownBy, _pixelSize); },
        [&](Vector2) { return color; });
}

void PictureCanvas::Erase(const Shape& shape) {
    ForEachPixel(shape.Bounds(), [&](size_t index, Vector2 point) {
        // All four channels scale together, which keeps the pixel premultiplied; one on the edge
        // keeps half.
        _pixels[index] *= 1.0f - Ramp(shape.Distance(point), _pixelSize);
    });
}

void PictureCanvas::FillAll(const std::function<Color(Vector2)>& color) {
    Paint(
        {{-_halfWidth, -1.0f}, {_halfWidth, 1.0f}}, [](size_t, Vector2) { return 1.0f; }, color);
}

DrawnPicture PictureCanvas::ToPicture() const {
    DrawnPicture picture{_width, _height, std::vector<Engine::Rgba8>(_pixels.size())};
    for (size_t i = 0; i < _pixels.size(); ++i) {
        const glm::vec4& p = _pixels[i];
        const float a = p.w;
        // Dividing by alpha undoes the premultiplication: red 0.25 at alpha 0.5 becomes 0.5. Empty
        // pixels skip the division by zero.
        picture.Pixels[i] =
            a > 0.0f ? Engine::Rgba8::FromColor({p.x / a, p.y / a, p.z / a, a}) : Engine::Rgba8{0, 0, 0, 0};
    }
    return picture;
}

std::unique_ptr<Engine::Texture> PictureCanvas::ToTexture() const {
    return ToPicture().TakeTexture();
}

} // namespace Velto::Art
