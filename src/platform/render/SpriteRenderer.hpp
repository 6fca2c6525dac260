// Draws a sprite tinted by a colour; the colour's alpha is what fades a picture in and out.
#pragma once

#include "platform/Ref.hpp"
#include "platform/render/Renderer.hpp"
#include "platform/render/Sprite.hpp"

namespace Engine {

class SpriteRenderer : public Renderer {
public:
    SpriteRenderer() = default;
    explicit SpriteRenderer(Sprite* sprite, Color color = {}) : _sprite(sprite), _color(color) {}
    SpriteRenderer(const SpriteRenderer& other) = default;
    PELLO_CLONEABLE(SpriteRenderer)

    Sprite* GetSprite() const { return _sprite.Get(); }
    void SetSprite(Sprite* sprite) { _sprite = Ref<Sprite>(sprite); }
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    float GetAlpha() const { return _color.A; }
    // Clamped to [0, 1].
    void SetAlpha(float alpha);

    bool FlipX = false;
    bool FlipY = false;
    // Higher orders draw on top within the sprite pass.
    int SortingOrder = 0;

private:
    Ref<Sprite> _sprite;
    Color _color;
};

} // namespace Engine
