// A floating-point drawing surface for the picture generators. Picture units run from -1 (bottom) to 1
// (top) vertically and by the same scale horizontally; edges are anti-aliased from each shape's signed
// distance, so every picture is smooth at any size.
#pragma once

#include <functional>
#include <memory>
#include <vector>

#include "art/Palette.hpp"
#include "art/Shape.hpp"
#include "platform/render/Texture.hpp"

namespace Velto::Art {

class PictureCanvas {
public:
    PictureCanvas(int width, int height);

    // Paints over what is there.
    void Fill(const Shape& shape, const Color& color);
    // Colour chosen per point (gradients, patterns).
    void Fill(const Shape& shape, const std::function<Color(Vector2)>& color);
    // The shape with a rim of `width` picture units in the outline colour: the sticker look of the game.
    void FillOutlined(const Shape& shape, const Color& color, float width,
                      const Color& outline = Palette::Outline);
    // A shadow whose edge fades over `softness` units.
    void Shadow(const Shape& shape, float softness, const Color& color);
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

    std::unique_ptr<Engine::Texture> ToTexture() const;

private:
    void ForEachPixel(const Box2& bounds, const std::function<void(glm::vec4&, Vector2)>& visit);
    // coverage(d) for each pixel the box touches, then "over" with the colour.
    void Paint(const Box2& bounds, const std::function<float(Vector2)>& coverage,
               const std::function<Color(Vector2)>& color);
    int _width;
    int _height;
    float _pixelSize;
    float _halfWidth;
    // Premultiplied RGBA, rows bottom first.
    std::vector<glm::vec4> _pixels;
};

} // namespace Velto::Art
