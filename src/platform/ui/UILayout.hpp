// Where UI elements sit: the rectangle of an element in its root canvas's units, after anchors, pivot,
// size, offsets and the local scale of every level above it, and conversions between screen pixels and
// an element's own rectangle.
#pragma once

#include <optional>

#include "platform/Math.hpp"
#include "platform/RectTransform.hpp"

namespace Engine {

class Canvas;
class GameObject;

class UILayout {
public:
    // The element's rectangle in root canvas units (origin bottom-left), or none when the object is not
    // under a canvas. A plain-transform object takes its parent's rectangle.
    static std::optional<Rect> CanvasRect(const GameObject& object);
    // The same rectangle in screen pixels.
    static std::optional<Rect> ScreenRect(const GameObject& object);
    // A screen pixel point in the element's rectangle as fractions: (0,0) bottom-left, (1,1) top-right.
    static std::optional<Vector2> ScreenToNormalized(const GameObject& object, Vector2 screenPoint);
    // Where the element's pivot is on the screen, in pixels.
    static std::optional<Vector2> PivotScreenPoint(const GameObject& object);
    // A screen pixel point in the element's own units, relative to its pivot (its local 2D point).
    static std::optional<Vector2> ScreenToLocal(const GameObject& object, Vector2 screenPoint);
    // Moves the element (through its anchored position) so its pivot lands on the screen point, e.g. a
    // hint over something in the world. False when the object is not a rectangle under a canvas.
    static bool MovePivotTo(GameObject& object, Vector2 screenPoint);
    // The root canvas the object is drawn on, or nullptr.
    static Canvas* RootCanvasOf(const GameObject& object);
};

} // namespace Engine
