/*
 * Builds a sprite from a whole texture or a rectangle of it, the first constructor delegating to
 * the second with the default pixels per unit.
 */
#include "platform/render/Sprite.hpp"

#include <algorithm>

namespace Engine {

Sprite::Sprite(Texture& texture)
    : Sprite(texture,
             PixelRect{0, 0, static_cast<float>(texture.GetWidth()), static_cast<float>(texture.GetHeight())},
             Vector2(0.5f, 0.5f)) {}

// The floor of 0.001 keeps GetWorldSize from dividing by zero.
Sprite::Sprite(Texture& texture, PixelRect rect, Vector2 pivot, float pixelsPerUnit)
    : _texture(texture), _rect(rect), _pivot(pivot), _pixelsPerUnit(std::max(pixelsPerUnit, 1e-3f)) {}

} // namespace Engine
