/*
 * Turns the frame's touches into pointer events for UI objects. RunPhase hands each touch to
 * HandleTouch, which raycasts for the graphic under the finger and then presses, drags or releases
 * through that finger's Pointer record. Press fixes the targets that later drags and the release
 * use, so these follow the object that was pressed rather than the one now under the finger. After
 * the touches, records of lifted fingers are dropped and the selected object gets its notice.
 * Handlers may change objects and the selection while an event is sent, so targets are held as Ref
 * and resolved again before use.
 */
#include "platform/ui/EventSystem.hpp"

#include <algorithm>

#include "platform/GameObject.hpp"
#include "platform/input/InputService.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/GraphicRegistry.hpp"
#include "platform/ui/UILayout.hpp"

namespace Engine {

namespace {

// A Behaviour must be enabled as well as active; any other component only needs its object to be
// active in the hierarchy.
bool Receives(const Component& component) {
    if (component.IsGoingAway())
        return false;
    if (const auto* behaviour = dynamic_cast<const Behaviour*>(&component))
        return behaviour->IsActiveAndEnabled();
    return component.GetGameObject().IsActiveInHierarchy();
}

template <class Handler> bool HasHandler(const GameObject& object) {
    for (const auto& component : object.Components())
        if (dynamic_cast<Handler*>(component.get()) != nullptr && Receives(*component))
            return true;
    return false;
}

// The nearest object from `from` upwards with a component that takes this event, so a press on a
// button's label reaches the button.
template <class Handler> GameObject* FindHandler(GameObject* from) {
    for (GameObject* object = from; object != nullptr; object = object->GetParent())
        if (HasHandler<Handler>(*object))
            return object;
    return nullptr;
}

} // namespace

// Every receiving component of the object gets the event. The list is taken first because a handler may
// add components or destroy the object. The list's buffer is the spare one, handed back afterwards, so
// the per-frame notice allocates nothing; a send from inside a handler makes its own.
template <class Handler, class Call> void EventSystem::SendTo(GameObject& object, Call&& call) {
    std::vector<Ref<Component>> receivers = std::move(_spareReceivers);
    receivers.clear();
    for (const auto& component : object.Components())
        if (dynamic_cast<Handler*>(component.get()) != nullptr)
            receivers.emplace_back(component.get());
    // Each receiver is resolved and checked again just before its call, since an earlier one may
    // have destroyed or disabled it. Components added during the send are not in the list and miss
    // this event.
    for (const Ref<Component>& receiver : receivers) {
        Component* component = receiver.Get();
        if (component != nullptr && Receives(*component))
            call(*dynamic_cast<Handler*>(component));
    }
    receivers.clear();
    _spareReceivers = std::move(receivers);
}

EventSystem::EventSystem(Runtime& runtime) : _runtime(runtime), _input(runtime.Service<InputService>()) {
    _runtime.AddSystem(FramePhase::UIEvents, *this);
    _input.SetUIHitTester(this);
}

EventSystem::~EventSystem() {
    _runtime.RemoveSystem(FramePhase::UIEvents, *this);
    // Cleared only if this object is still the registered tester, so one set later by someone else
    // stays in place.
    if (_input.GetUIHitTester() == this)
        _input.SetUIHitTester(nullptr);
}

EventSystem& EventSystem::Current() {
    return Runtime::Current().Service<EventSystem>();
}

// Any graphic that passes these tests can win, whether or not something handles its events; this
// is how a plain panel shields what lies behind it. The draw order is compared only for graphics
// under the point, after the cheaper tests.
Graphic* EventSystem::Raycast(Vector2 screenPoint) {
    const GraphicRegistry& registry = _runtime.Service<GraphicRegistry>();
    Graphic* best = nullptr;
    for (const Ref<Graphic>& ref : registry.All()) {
        Graphic* graphic = ref.Get();
        if (graphic == nullptr || !graphic->RaycastTarget || graphic->IsGoingAway() || !graphic->IsVisible())
            continue;
        const GameObject& object = graphic->GetGameObject();
        if (!CanvasGroup::BlocksRaycastsAt(object))
            continue;
        std::optional<Rect> rect = UILayout::ScreenRect(object);
        if (!rect || !rect->Contains(screenPoint))
            continue;
        if (best == nullptr || registry.DrawsOver(*graphic, *best))
            best = graphic;
    }
    return best;
}

bool EventSystem::IsOverUI(Vector2 screenPoint) {
    return Raycast(screenPoint) != nullptr;
}

// Answers from the last UI event step without a new raycast. A finger with no record gives false,
// which includes one whose record was dropped after its lift.
bool EventSystem::IsPointerOverUI(int fingerId) const {
    for (const Pointer& pointer : _pointers)
        if (pointer.FingerId == fingerId)
            return pointer.OverUI;
    return false;
}

// The reference holds until another record is added or records are erased. HandleTouch keeps it
// while handlers run, so nothing a handler calls may add to _pointers.
EventSystem::Pointer& EventSystem::PointerFor(int fingerId) {
    for (Pointer& pointer : _pointers)
        if (pointer.FingerId == fingerId)
            return pointer;
    Pointer fresh;
    fresh.FingerId = fingerId;
    _pointers.push_back(fresh);
    return _pointers.back();
}

// Takes the selection and press target as they stand now, so callers must update those first if
// handlers are to see the new values.
PointerEventData EventSystem::MakeData(const Pointer& pointer, const Touch& touch, GameObject* hit) const {
    PointerEventData data;
    data.SelectedObject = _selected;
    data.FingerId = touch.FingerId;
    data.Position = touch.Position;
    data.Delta = touch.DeltaPosition;
    data.PressPosition = pointer.PressPosition;
    data.PointerPress = pointer.Press;
    data.PointerCurrent = Ref<GameObject>(hit);
    return data;
}

void EventSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::UIEvents)
        return;
    // A copy: handlers may inject new input, which only shows in the next frame's list anyway. The copy
    // keeps its capacity from frame to frame.
    _frameTouches.assign(_input.Touches().begin(), _input.Touches().end());
    const std::vector<Touch>& touches = _frameTouches;
    for (const Touch& touch : touches)
        HandleTouch(touch);
    // Records go only after all touches are handled, because Release still needs the press and
    // click targets. A finger no longer in the list loses its record too.
    std::erase_if(_pointers, [&](const Pointer& pointer) {
        auto same = [&](const Touch& touch) { return touch.FingerId == pointer.FingerId; };
        auto touch = std::find_if(touches.begin(), touches.end(), same);
        return touch == touches.end() || touch->Phase == TouchPhase::Ended ||
               touch->Phase == TouchPhase::Canceled;
    });
    // Comes after the touches, so an element pressed in this frame gets its first notice in the
    // same frame.
    SendUpdateSelected();
}

void EventSystem::HandleTouch(const Touch& touch) {
    Graphic* graphic = Raycast(touch.Position);
    GameObject* hit = graphic != nullptr ? &graphic->GetGameObject() : nullptr;
    Pointer& pointer = PointerFor(touch.FingerId);
    // Updated before any event goes out, and for resting fingers too, since IsPointerOverUI and
    // PressHeldPointerOn read these values, possibly from inside a handler.
    pointer.OverUI = hit != nullptr;
    pointer.Position = touch.Position;
    switch (touch.Phase) {
    case TouchPhase::Began:
        Press(pointer, touch, hit);
        break;
    case TouchPhase::Moved:
        // The drag goes to the object chosen at press time, even when the finger has since moved
        // off it.
        if (GameObject* drag = pointer.DragTarget.Get()) {
            PointerEventData data = MakeData(pointer, touch, hit);
            SendTo<IDragHandler>(*drag, [&](IDragHandler& handler) { handler.OnDrag(data); });
        }
        break;
    case TouchPhase::Ended:
    case TouchPhase::Canceled:
        Release(pointer, touch, hit);
        break;
    case TouchPhase::Stationary:
        break;
    }
}

bool EventSystem::PressHeldPointerOn(GameObject& element) {
    for (Pointer& pointer : _pointers) {
        // A press target that has been destroyed also resolves to null, so its finger can be taken
        // over again.
        if (pointer.Press.Get() != nullptr)
            continue;
        Graphic* graphic = Raycast(pointer.Position);
        GameObject* hit = graphic != nullptr ? &graphic->GetGameObject() : nullptr;
        // The element must be the nearest pointer-down handler at the finger's last position. A
        // child with its own handler, or another graphic on top, keeps it from taking the hold.
        if (hit == nullptr || FindHandler<IPointerDownHandler>(hit) != &element)
            continue;
        // A made-up Began touch at the finger's last position sends the takeover through the same
        // path as a real press.
        Touch touch;
        touch.FingerId = pointer.FingerId;
        touch.Position = pointer.Position;
        touch.Phase = TouchPhase::Began;
        Press(pointer, touch, hit);
        return true;
    }
    return false;
}

// Each event's target is searched for separately up the hierarchy. Pressing a label in a button
// inside a draggable list can give the button the down and click, and the list the drag.
void EventSystem::Press(Pointer& pointer, const Touch& touch, GameObject* hit) {
    pointer.PressPosition = touch.Position;
    pointer.Press.Reset();
    pointer.ClickTarget.Reset();
    pointer.DragTarget.Reset();
    // A hit inside a group that is not interactable shields what lies behind it but gets no events (a
    // screen fading out).
    if (hit == nullptr || !CanvasGroup::IsInteractable(*hit)) {
        // Pressing empty space or a group that is not interactable also clears the selection.
        _selected.Reset();
        return;
    }
    GameObject* down = FindHandler<IPointerDownHandler>(hit);
    GameObject* click = FindHandler<IPointerClickHandler>(hit);
    // An object that only takes clicks still counts as pressed, so it becomes selected and can
    // receive the pointer up, but no pointer down is sent.
    pointer.Press = Ref<GameObject>(down != nullptr ? down : click);
    pointer.ClickTarget = Ref<GameObject>(click);
    pointer.DragTarget = Ref<GameObject>(FindHandler<IDragHandler>(hit));
    // Set before the event is sent, so the data carries the new selection and a handler that
    // selects something else has the last word.
    _selected = pointer.Press;
    if (down != nullptr) {
        PointerEventData data = MakeData(pointer, touch, hit);
        SendTo<IPointerDownHandler>(*down,
                                    [&](IPointerDownHandler& handler) { handler.OnPointerDown(data); });
    }
}

// The pointer up goes to the pressed object wherever the finger lifts, and also when the touch is
// cancelled. It is sent before the click.
void EventSystem::Release(Pointer& pointer, const Touch& touch, GameObject* hit) {
    PointerEventData data = MakeData(pointer, touch, hit);
    if (GameObject* press = pointer.Press.Get())
        SendTo<IPointerUpHandler>(*press, [&](IPointerUpHandler& handler) { handler.OnPointerUp(data); });
    // Resolved after the pointer up, whose handlers may have destroyed the click target.
    GameObject* click = pointer.ClickTarget.Get();
    // A click needs a real lift, not a cancel, over something that leads to the same click
    // handler. Pressing a button's label and lifting on its icon counts, because both lead up to
    // the button.
    if (touch.Phase == TouchPhase::Ended && click != nullptr && hit != nullptr &&
        CanvasGroup::IsInteractable(*hit) && FindHandler<IPointerClickHandler>(hit) == click)
        SendTo<IPointerClickHandler>(*click,
                                     [&](IPointerClickHandler& handler) { handler.OnPointerClick(data); });
    pointer.Press.Reset();
    pointer.ClickTarget.Reset();
    pointer.DragTarget.Reset();
}

// An inactive selected object is skipped but stays selected, so its notices resume once it is
// active again.
void EventSystem::SendUpdateSelected() {
    GameObject* selected = _selected.Get();
    if (selected == nullptr || selected->IsMarkedForDestroy() || !selected->IsActiveInHierarchy())
        return;
    BaseEventData data;
    data.SelectedObject = _selected;
    SendTo<IUpdateSelectedHandler>(*selected,
                                   [&](IUpdateSelectedHandler& handler) { handler.OnUpdateSelected(data); });
}

} // namespace Engine
