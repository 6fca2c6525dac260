// The device's touches of this frame as a list of the game's own.
#pragma once

#include <vector>

#include "platform/input/Touch.hpp"

class InputHelper {
public:
    // The input layer's own list, in the device's order; valid until the next frame's input step.
    static const std::vector<Engine::Touch>& GetTouches();
};
