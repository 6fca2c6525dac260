// A picture cut from a texture: the pixel rectangle, the pivot it is placed by and its world size.
#pragma once

#include "platform/Math.hpp"
#include "platform/Object.hpp"
#include "platform/Ref.hpp"
#include "platform/render/Texture.hpp"

namespace Engine {

struct PixelRect {
    float X = 0, Y = 0, Width = 0, Height = 0;
};

class Sprite : public Object {
public:
    // The whole texture, pivot in the centre.
    explicit Sprite(Texture& texture);
    Sprite(Texture& texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit = 100.0f);

    Texture* GetTexture() const { return _texture.Get(); }
    PixelRect GetRect() const { return _rect; }
    // Normalised within the rectangle: (0, 0) bottom-left, (1, 1) top-right.
    Vector2 GetPivot() const { return _pivot; }
    float GetPixelsPerUnit() const { return _pixelsPerUnit; }
    // Size in world units at scale 1.
    Vector2 GetWorldSize() const { return {_rect.Width / _pixelsPerUnit, _rect.Height / _pixelsPerUnit}; }

private:
    Ref<Texture> _texture;
    PixelRect _rect;
    Vector2 _pivot;
    float _pixelsPerUnit;
};

} // namespace Engine
