// The device's touches of this frame as a list of the game's own.
#pragma once

#include <vector>

#include "platform/input/Touch.hpp"

class InputHelper {
public:
    // A new list, in the device's order.
    static std::vector<Engine::Touch> GetTouches();
};
