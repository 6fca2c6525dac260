/*
 * Derives a control's state on demand from its own flag, its activity and the groups above it,
 * storing only whether it is pressed.
 */
#include "platform/ui/Selectable.hpp"

#include "platform/Runtime.hpp"
#include "platform/ui/CanvasGroup.hpp"

namespace Engine {

bool Selectable::IsInteractable() const {
    return _interactable && IsActiveAndEnabled() && CanvasGroup::IsInteractable(GetGameObject());
}

Selectable::SelectionState Selectable::CurrentState() const {
    if (!IsInteractable())
        return SelectionState::Disabled;
    return _pressed ? SelectionState::Pressed : SelectionState::Normal;
}

void Selectable::OnPointerDown(PointerEventData& data) {
    (void)data;
    _pressed = IsInteractable();
}

void Selectable::OnPointerUp(PointerEventData& data) {
    (void)data;
    _pressed = false;
}

void Selectable::OnDisable() {
    // A disabled control is skipped when the pointer up is sent, so without this it would still
    // count as pressed once enabled again.
    _pressed = false;
}

void Selectable::RemapReferences(const CloneMap& map) {
    TargetGraphic = map.Remap(TargetGraphic);
}

} // namespace Engine
