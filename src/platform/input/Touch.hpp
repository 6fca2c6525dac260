// One finger's record in a frame's touch list, in screen pixels with the origin at the bottom-left.
#pragma once

#include <cstdint>

#include "platform/Math.hpp"

namespace Engine {

// The numeric values are part of the game's contract (it stores and compares them as integers).
enum class TouchPhase : int32_t { Began = 0, Moved = 1, Stationary = 2, Ended = 3, Canceled = 4 };

struct Touch {
    // Stable for as long as the finger stays down; the desktop mouse is finger 0.
    int FingerId = 0;
    // Screen pixels, origin bottom-left, y up.
    Vector2 Position{0.0f, 0.0f};
    // Screen pixels moved since the previous frame; zero in the frame the finger went down.
    Vector2 DeltaPosition{0.0f, 0.0f};
    TouchPhase Phase = TouchPhase::Began;
    // The finger went down over a UI element that takes pointer input; kept for the finger's whole life,
    // so world gestures can ignore a finger that is busy with the interface.
    bool BeganOverUI = false;
};

} // namespace Engine
