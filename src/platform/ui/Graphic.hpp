// Base of everything a canvas draws (images, text labels): a colour, and whether the element takes
// pointer hits. Graphics announce themselves to the event system while enabled.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/tween/IAlphaTarget.hpp"

namespace Engine {

class Canvas;

class Graphic : public Behaviour, public IAlphaTarget {
public:
    Color GetColor() const { return _color; }
    void SetColor(const Color& color) { _color = color; }
    // The colour's alpha alone; the tween engine fades images and texts through this.
    float GetAlpha() const override { return _color.A; }
    void SetAlpha(float alpha) override { _color.A = alpha; }

    // The colour as drawn: alpha times every enclosing canvas group's alpha.
    Color EffectiveColor() const;
    // The canvas this graphic is drawn on (the nearest above it), or nullptr.
    Canvas* GetCanvas() const;
    // Drawn this frame: enabled, active, and every canvas above it enabled.
    bool IsVisible() const;

    // Takes pointer hits (and so shields what lies behind it).
    bool RaycastTarget = true;

    void OnEnable() override;
    void OnDisable() override;

protected:
    Graphic() = default;
    Graphic(const Graphic& other) = default;

private:
    Color _color{1.0f, 1.0f, 1.0f, 1.0f};
};

} // namespace Engine
