/*
 * Returns the input layer's touch list by reference, without copying it.
 */
#include "paint/InputHelper.hpp"

#include "platform/input/Input.hpp"

const std::vector<Engine::Touch>& InputHelper::GetTouches() {
    return Engine::Input::Touches();
}
