// Read-only view of the current runtime's touches, mouse and screen size for game code.
#pragma once

#include <vector>

#include "platform/input/InputDevice.hpp"
#include "platform/input/Touch.hpp"

namespace Engine {

class Input {
public:
    // This frame's fingers, in the order they went down.
    static int TouchCount();
    // An out-of-range index logs an error and returns an empty touch.
    static Touch GetTouch(int index);
    static const std::vector<Touch>& Touches();

    // Button 0 is finger 0, so a touch screen's first finger also reads as the left mouse button.
    static bool GetMouseButton(int button);
    static bool GetMouseButtonDown(int button);
    static bool GetMouseButtonUp(int button);
    // Screen pixels, origin bottom-left; z is always 0.
    static Vector3 MousePosition();

    // The system pointer on desktop: the window backend shows or hides it and confines it to the window.
    static bool GetCursorVisible();
    static void SetCursorVisible(bool visible);
    static bool GetCursorLocked();
    static void SetCursorLocked(bool locked);

    static int ScreenWidth();
    static int ScreenHeight();

    // Where frontends, the autoplay bot and tests inject presses, moves and releases.
    static InputDevice& Device();
};

} // namespace Engine
