/*
 * Forwards every static call to the InputService of the current runtime, looked up anew each time,
 * so no state is held here. Touches, buttons and the mouse position change only in the service's
 * input step, so repeated reads between two steps agree.
 */
#include "platform/input/Input.hpp"

#include <string>

#include "platform/Log.hpp"
#include "platform/input/InputService.hpp"

namespace Engine {

namespace {
InputService& Service() {
    return Runtime::Current().Service<InputService>();
}
} // namespace

int Input::TouchCount() {
    return static_cast<int>(Service().Touches().size());
}

Touch Input::GetTouch(int index) {
    const auto& touches = Service().Touches();
    // The size is cast to int so that a negative index compares as signed; with two touches, 0 and
    // 1 pass and 2 is refused.
    if (index < 0 || index >= static_cast<int>(touches.size())) {
        Log::Error("[INPUT] no touch at index " + std::to_string(index) + " (this frame has " +
                   std::to_string(touches.size()) + ")");
        // Its fields are the defaults, finger 0 in phase Began, so keep the index below
        // TouchCount.
        return Touch{};
    }
    return touches[static_cast<size_t>(index)];
}

// Refers to the service's own list, which the next input step rebuilds; copy whatever must last
// longer.
const std::vector<Touch>& Input::Touches() {
    return Service().Touches();
}

bool Input::GetMouseButton(int button) {
    return Service().GetMouseButton(button);
}

bool Input::GetMouseButtonDown(int button) {
    return Service().GetMouseButtonDown(button);
}

bool Input::GetMouseButtonUp(int button) {
    return Service().GetMouseButtonUp(button);
}

Vector3 Input::MousePosition() {
    Vector2 position = Service().MousePosition();
    return Vector3{position.x, position.y, 0.0f};
}

bool Input::GetCursorVisible() {
    return Service().CursorVisible;
}

void Input::SetCursorVisible(bool visible) {
    Service().CursorVisible = visible;
}

bool Input::GetCursorLocked() {
    return Service().CursorLocked;
}

void Input::SetCursorLocked(bool locked) {
    Service().CursorLocked = locked;
}

int Input::ScreenWidth() {
    return Service().ScreenWidth();
}

int Input::ScreenHeight() {
    return Service().ScreenHeight();
}

InputDevice& Input::Device() {
    return Service().Device();
}

} // namespace Engine
