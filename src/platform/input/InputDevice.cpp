/*
 * Queues input as plain events without interpreting them; the input service drains the queue
 * through TakeEvents and decides what each one does. Only the mouse position is remembered here,
 * since SetMouseButton is given none.
 */
#include "platform/input/InputDevice.hpp"

namespace Engine {

void InputDevice::Press(int fingerId, Vector2 position) {
    _events.push_back({EventKind::Press, fingerId, position, true});
}

void InputDevice::MoveTo(int fingerId, Vector2 position) {
    _events.push_back({EventKind::Move, fingerId, position, true});
}

void InputDevice::Release(int fingerId) {
    // The zero position is a filler: the service leaves the finger's position alone for this kind.
    _events.push_back({EventKind::ReleaseInPlace, fingerId, Vector2{0.0f, 0.0f}, false});
}

void InputDevice::Release(int fingerId, Vector2 position) {
    _events.push_back({EventKind::Release, fingerId, position, false});
}

void InputDevice::Cancel(int fingerId) {
    _events.push_back({EventKind::Cancel, fingerId, Vector2{0.0f, 0.0f}, false});
}

void InputDevice::CancelAll() {
    _events.push_back({EventKind::CancelAll, 0, Vector2{0.0f, 0.0f}, false});
}

void InputDevice::MoveMouse(Vector2 position) {
    // Stored at once, so a button queued right after this move already carries the new point.
    _mousePosition = position;
    _events.push_back({EventKind::MouseMove, 0, position, false});
}

void InputDevice::SetMouseButton(int button, bool down) {
    if (button == 0) {
        if (down)
            Press(0, _mousePosition);
        else
            Release(0, _mousePosition);
        return;
    }
    _events.push_back({EventKind::MouseButton, button, _mousePosition, down});
}

void InputDevice::TakeEvents(std::vector<Event>& into) {
    // Appended, because `into` may already hold events deferred from the last frame, which must
    // run first.
    into.insert(into.end(), _events.begin(), _events.end());
    _events.clear();
}

} // namespace Engine
