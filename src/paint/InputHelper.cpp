#include "paint/InputHelper.hpp"

#include "platform/input/Input.hpp"

std::vector<Engine::Touch> InputHelper::GetTouches() {
    const std::vector<Engine::Touch>& device = Engine::Input::Touches();
    return std::vector<Engine::Touch>(device.begin(), device.end());
}
