// The injector a frontend feeds: the window backend (mouse, touch screen), the autoplay bot and headless
// tests press, move and release fingers at screen points. Everything queued is applied at the next
// frame's input step, in the order it was queued.
#pragma once

#include <vector>

#include "platform/Math.hpp"

namespace Engine {

class InputDevice {
public:
    // Screen pixels, origin bottom-left.
    void Press(int fingerId, Vector2 position);
    void MoveTo(int fingerId, Vector2 position);
    // Lifts the finger where it last was.
    void Release(int fingerId);
    void Release(int fingerId, Vector2 position);
    // The system took the finger away (a call, the app losing focus): the touch ends as Canceled.
    void Cancel(int fingerId);
    // Every finger down at that point ends as Canceled (the window lost focus, the app went to the
    // background), so no gesture is left believing a finger is still held.
    void CancelAll();

    // The desktop mouse: its left button is finger 0, so the game sees one pointer on every platform.
    // Moving without a button held only updates the mouse position.
    void MoveMouse(Vector2 position);
    void SetMouseButton(int button, bool down);

    enum class EventKind { Press, Move, Release, ReleaseInPlace, Cancel, CancelAll, MouseMove, MouseButton };
    struct Event {
        EventKind Kind;
        int FingerId; // the button for MouseButton
        Vector2 Position;
        bool Down; // MouseButton only
    };
    // Taken by the input service at the start of the frame: moved onto the end of `into`, in order.
    // Both lists keep their buffers, so a frame of input allocates nothing once they have grown.
    void TakeEvents(std::vector<Event>& into);
    bool HasPending() const { return !_events.empty(); }

private:
    std::vector<Event> _events;
    Vector2 _mousePosition{0.0f, 0.0f};
};

} // namespace Engine
