/*
 * Turns a pointer click into OnClick, dropping it when not interactable.
 */
#include "platform/ui/Button.hpp"

namespace Engine {

void Button::OnPointerClick(PointerEventData& data) {
    (void)data;
    if (IsInteractable())
        OnClick.Invoke();
}

} // namespace Engine
