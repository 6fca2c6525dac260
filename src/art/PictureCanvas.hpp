// A floating-point drawing surface for the picture generators. Picture units run from -1 (bottom) to 1
// (top) vertically and by the same scale horizontally; edges are anti-aliased from each shape's signed
// distance, so every picture is smooth at any size.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "art/DrawnPicture.hpp"
#include "art/Palette.hpp"
#include "art/Shape.hpp"
#include "platform/render/Texture.hpp"

namespace Velto::Art {

class PictureCanvas {
public:
    // A shape's signed distance at the middle of every pixel of a canvas of one size, so a costly shape
    // that many drawings are clipped to is evaluated once per pixel instead of once per drawing.
    struct SampledShape {
        Box2 Bounds;
        int Width = 0;
        int Height = 0;
        // Rows bottom first, as the canvas's pixels.
        std::vector<float> Distance;
    };

    PictureCanvas(int width, int height);

    // The shape sampled for this canvas's size.
    SampledShape Sample(const Shape& shape) const;

    // Paints over what is there.
    void Fill(const Shape& shape, const Color& color);
    // Colour chosen per point (gradients, patterns).
    void Fill(const Shape& shape, const std::function<Color(Vector2)>& color);
    // The shape with a rim of `width` picture units in the outline colour: the sticker look of the game.
    void FillOutlined(const Shape& shape, const Color& color, float width,
                      const Color& outline = Palette::Outline);
    // A shadow whose edge fades over `softness` units.
    void Shadow(const Shape& shape, float softness, const Color& color);
    // The same as Shadow(shape.Intersect(clip), ...) and Fill(clip.Grown(by), ...) with the shape the
    // clip was sampled from, pixel for pixel. A sample of another canvas size logs an error and draws
    // nothing.
    void Shadow(const Shape& shape, const SampledShape& clip, float softness, const Color& color);
    void Fill(const SampledShape& shape, float grownBy, const Color& color);
    // Makes the shape's area transparent again.
    void Erase(const Shape& shape);
    // Everything at once, for backgrounds.
    void FillAll(const std::function<Color(Vector2)>& color);

    // The middle of pixel (x, y), y = 0 the bottom row, in picture units.
    Vector2 PixelCentre(int x, int y) const;
    // Picture units per pixel.
    float PixelSize() const { return _pixelSize; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // Half the width in picture units (1 for a square picture).
    float HalfWidth() const { return _halfWidth; }

    // Straight (not premultiplied) 8-bit colours; safe off the main thread.
    DrawnPicture ToPicture() const;
    std::unique_ptr<Engine::Texture> ToTexture() const;

private:
    // visit(index into the pixels, pixel middle) for each pixel the box touches.
    void ForEachPixel(const Box2& bounds, const std::function<void(size_t, Vector2)>& visit) const;
    // coverage for each pixel the box touches, then "over" with the colour.
    void Paint(const Box2& bounds, const std::function<float(size_t, Vector2)>& coverage,
               const std::function<Color(Vector2)>& color);
    bool Fits(const SampledShape& sample) const;
    int _width;
    int _height;
    float _pixelSize;
    float _halfWidth;
    // Premultiplied RGBA, rows bottom first.
    std::vector<glm::vec4> _pixels;
};

} // namespace Velto::Art
