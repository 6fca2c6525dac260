#include "platform/input/InputService.hpp"

#include <algorithm>

namespace Engine {

namespace {

// Keys for the per-frame "this pointer already changed" bookkeeping: fingers by id, the extra mouse
// buttons below zero so they never collide with a finger.
int ButtonKey(int button) {
    return -1 - button;
}

bool IsFinished(TouchPhase phase) {
    return phase == TouchPhase::Ended || phase == TouchPhase::Canceled;
}

} // namespace

InputService::InputService(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Input, *this);
}

InputService::~InputService() {
    _runtime.RemoveSystem(FramePhase::Input, *this);
}

const Touch* InputService::FindTouch(int fingerId) const {
    for (const Touch& touch : _touches)
        if (touch.FingerId == fingerId)
            return &touch;
    return nullptr;
}

bool InputService::GetMouseButton(int button) const {
    if (button == 0) {
        const Touch* touch = FindTouch(0);
        return touch != nullptr && !IsFinished(touch->Phase);
    }
    return button > 0 && button < MouseButtonCount && _buttonHeld[button];
}

bool InputService::GetMouseButtonDown(int button) const {
    if (button == 0) {
        const Touch* touch = FindTouch(0);
        return touch != nullptr && touch->Phase == TouchPhase::Began;
    }
    return button > 0 && button < MouseButtonCount && _buttonHeld[button] && !_buttonWasHeld[button];
}

bool InputService::GetMouseButtonUp(int button) const {
    if (button == 0) {
        const Touch* touch = FindTouch(0);
        return touch != nullptr && IsFinished(touch->Phase);
    }
    return button > 0 && button < MouseButtonCount && !_buttonHeld[button] && _buttonWasHeld[button];
}

void InputService::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Input)
        return;
    BeginFrame();
    // What waited from the last frame comes first; the swap hands _deferred an empty buffer to refill.
    _events.clear();
    _events.swap(_deferred);
    _device.TakeEvents(_events);
    ExpandCancelAll();

    // A pointer gets one phase per frame. Once one of its events has to wait, everything queued after it
    // for the same pointer waits too, so the order a frontend queued is the order the game sees.
    _blocked.clear();
    for (const InputDevice::Event& event : _expanded) {
        int key =
            event.Kind == InputDevice::EventKind::MouseButton ? ButtonKey(event.FingerId) : event.FingerId;
        bool isBlocked = std::find(_blocked.begin(), _blocked.end(), key) != _blocked.end();
        if (isBlocked || !Apply(event)) {
            _deferred.push_back(event);
            if (!isBlocked)
                _blocked.push_back(key);
        }
    }
    BuildTouchList();
}

void InputService::BeginFrame() {
    _buttonWasHeld = _buttonHeld;
    std::erase_if(_fingers, [](const Finger& finger) { return IsFinished(finger.State.Phase); });
    for (Finger& finger : _fingers) {
        finger.PreviousPosition = finger.State.Position;
        finger.ChangedThisFrame = false;
    }
}

void InputService::ExpandCancelAll() {
    _expanded.clear();
    for (size_t i = 0; i < _events.size(); ++i) {
        if (_events[i].Kind != InputDevice::EventKind::CancelAll) {
            _expanded.push_back(_events[i]);
            continue;
        }
        // The fingers that are down (or going down) at that point of the queue.
        FingersDownAfter(i);
        for (int fingerId : _fingersDown)
            _expanded.push_back({InputDevice::EventKind::Cancel, fingerId, Vector2{0.0f, 0.0f}, false});
    }
}

void InputService::FingersDownAfter(size_t count) {
    _fingersDown.clear();
    for (const Finger& finger : _fingers)
        if (!IsFinished(finger.State.Phase))
            _fingersDown.push_back(finger.State.FingerId);
    using Kind = InputDevice::EventKind;
    for (size_t i = 0; i < count; ++i) {
        const InputDevice::Event& event = _events[i];
        bool isDown =
            std::find(_fingersDown.begin(), _fingersDown.end(), event.FingerId) != _fingersDown.end();
        if (event.Kind == Kind::Press && !isDown)
            _fingersDown.push_back(event.FingerId);
        else if (event.Kind == Kind::Release || event.Kind == Kind::ReleaseInPlace ||
                 event.Kind == Kind::Cancel)
            std::erase(_fingersDown, event.FingerId);
    }
}

InputService::Finger* InputService::Find(int fingerId) {
    for (Finger& finger : _fingers)
        if (finger.State.FingerId == fingerId)
            return &finger;
    return nullptr;
}

bool InputService::Apply(const InputDevice::Event& event) {
    using Kind = InputDevice::EventKind;
    if (event.Kind == Kind::MouseButton) {
        if (event.FingerId <= 0 || event.FingerId >= MouseButtonCount)
            return true;
        if (_buttonHeld[event.FingerId] != _buttonWasHeld[event.FingerId])
            return false;
        _buttonHeld[event.FingerId] = event.Down;
        return true;
    }

    Finger* finger = Find(event.FingerId);
    switch (event.Kind) {
    case Kind::Press:
        if (finger == nullptr) {
            Finger fresh;
            fresh.State.FingerId = event.FingerId;
            fresh.State.Position = event.Position;
            fresh.State.Phase = TouchPhase::Began;
            fresh.State.BeganOverUI = _hitTester != nullptr && _hitTester->IsOverUI(event.Position);
            fresh.PreviousPosition = event.Position;
            fresh.ChangedThisFrame = true;
            _fingers.push_back(fresh);
            if (event.FingerId == 0)
                _mousePosition = event.Position;
            return true;
        }
        // Lifted this frame: the new press starts next frame. Still down: a press without a release in
        // between is only a move.
        if (IsFinished(finger->State.Phase))
            return false;
        return Apply({Kind::Move, event.FingerId, event.Position, true});
    case Kind::Move:
    case Kind::MouseMove:
        if (event.Kind == Kind::MouseMove && finger == nullptr) {
            _mousePosition = event.Position;
            return true;
        }
        if (finger == nullptr)
            return true;
        // The frame a finger goes down shows where it went down, the frame it lifts where it lifted; moves
        // queued after either belong to the next frame.
        if (finger->ChangedThisFrame)
            return false;
        finger->State.Position = event.Position;
        if (event.FingerId == 0)
            _mousePosition = event.Position;
        return true;
    case Kind::Release:
    case Kind::ReleaseInPlace:
    case Kind::Cancel:
        if (finger == nullptr)
            return true;
        if (finger->ChangedThisFrame)
            return false;
        if (event.Kind == Kind::Release) {
            finger->State.Position = event.Position;
            if (event.FingerId == 0)
                _mousePosition = event.Position;
        }
        finger->State.Phase = event.Kind == Kind::Cancel ? TouchPhase::Canceled : TouchPhase::Ended;
        finger->ChangedThisFrame = true;
        return true;
    case Kind::MouseButton:
    case Kind::CancelAll:
        break;
    }
    return true;
}

void InputService::BuildTouchList() {
    _touches.clear();
    for (Finger& finger : _fingers) {
        Touch& state = finger.State;
        if (!finger.ChangedThisFrame)
            state.Phase =
                state.Position == finger.PreviousPosition ? TouchPhase::Stationary : TouchPhase::Moved;
        state.DeltaPosition =
            state.Phase == TouchPhase::Began ? Vector2{0.0f, 0.0f} : state.Position - finger.PreviousPosition;
        _touches.push_back(state);
    }
}

} // namespace Engine
