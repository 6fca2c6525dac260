// Lets the input layer ask the UI whether a screen point is over an element that takes pointer input,
// without input depending on the UI toolkit.
#pragma once

#include "platform/Math.hpp"

namespace Engine {

class IScreenHitTester {
public:
    virtual ~IScreenHitTester() = default;
    // screenPoint in pixels, origin bottom-left.
    virtual bool IsOverUI(Vector2 screenPoint) = 0;
};

} // namespace Engine
