// What the UI event system tells the components it reaches: pointer down, up, click and drag on an
// element, and the per-frame notice to the selected element. Any component can implement them.
#pragma once

#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace Engine {

struct BaseEventData {
    Ref<GameObject> SelectedObject;
};

struct PointerEventData : BaseEventData {
    int FingerId = 0;
    // Screen pixels, origin bottom-left.
    Vector2 Position{0.0f, 0.0f};
    Vector2 Delta{0.0f, 0.0f};
    Vector2 PressPosition{0.0f, 0.0f};
    // The element that received the pointer down (or would take the click) for this finger.
    Ref<GameObject> PointerPress;
    // The top-most raycast target under the finger now.
    Ref<GameObject> PointerCurrent;
};

class IPointerDownHandler {
public:
    virtual ~IPointerDownHandler() = default;
    virtual void OnPointerDown(PointerEventData& data) = 0;
};

class IPointerUpHandler {
public:
    virtual ~IPointerUpHandler() = default;
    virtual void OnPointerUp(PointerEventData& data) = 0;
};

// Sent on release when the finger lifts over the same element it went down on.
class IPointerClickHandler {
public:
    virtual ~IPointerClickHandler() = default;
    virtual void OnPointerClick(PointerEventData& data) = 0;
};

// Sent to the element that took the press whenever the finger moves while held.
class IDragHandler {
public:
    virtual ~IDragHandler() = default;
    virtual void OnDrag(PointerEventData& data) = 0;
};

// Sent every frame to the selected element, held or not.
class IUpdateSelectedHandler {
public:
    virtual ~IUpdateSelectedHandler() = default;
    virtual void OnUpdateSelected(BaseEventData& data) = 0;
};

} // namespace Engine
