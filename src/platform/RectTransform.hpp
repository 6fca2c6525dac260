// The transform of a user-interface element: a rectangle anchored inside its parent's rectangle.
#pragma once

#include "platform/Transform.hpp"

namespace Engine {

struct Rect {
    float X = 0, Y = 0, Width = 0, Height = 0;
    bool Contains(const Vector2& point) const {
        return point.x >= X && point.x <= X + Width && point.y >= Y && point.y <= Y + Height;
    }
    Vector2 Center() const { return {X + Width * 0.5f, Y + Height * 0.5f}; }
};

class RectTransform final : public Transform {
public:
    RectTransform() = default;

    // Anchors and pivot are fractions of the parent's and of this rectangle (0,0 is the bottom left).
    Vector2 AnchorMin{0.5f, 0.5f};
    Vector2 AnchorMax{0.5f, 0.5f};
    Vector2 Pivot{0.5f, 0.5f};
    // Offset of the pivot from the anchor reference point, in canvas units.
    Vector2 AnchoredPosition{0, 0};
    // Size added to the span between the anchors, in canvas units.
    Vector2 SizeDelta{100, 100};
    // Right under a root canvas: anchored to the whole screen rather than its safe area, for a backdrop
    // or a dimmer that reaches under a notch. Ignored deeper down.
    bool SpansWholeScreen = false;

    // This element's rectangle, given its parent's, in the parent's units.
    Rect ComputeRect(const Rect& parent) const;

    bool IsRectTransform() const override { return true; }

private:
    friend class GameObject;
    RectTransform(const RectTransform& other) = default;
};

} // namespace Engine
