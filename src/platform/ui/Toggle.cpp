/*
 * Clicks and code both go through SetIsOn, which stores the state and updates the checkmark before
 * any listener runs.
 */
#include "platform/ui/Toggle.hpp"

#include "platform/Runtime.hpp"

namespace Engine {

void Toggle::SetIsOn(bool isOn) {
    // Setting the state it already has stops here, so listeners hear only real changes.
    if (isOn == _isOn)
        return;
    SetIsOnWithoutNotify(isOn);
    OnValueChanged.Invoke(_isOn);
}

void Toggle::SetIsOnWithoutNotify(bool isOn) {
    _isOn = isOn;
    ShowState();
}

void Toggle::OnPointerClick(PointerEventData& data) {
    (void)data;
    if (IsInteractable())
        SetIsOn(!_isOn);
}

void Toggle::OnEnable() {
    ShowState();
}

void Toggle::ShowState() {
    if (Graphic* checkmark = Checkmark.Get())
        checkmark->SetEnabled(_isOn);
}

void Toggle::RemapReferences(const CloneMap& map) {
    Selectable::RemapReferences(map);
    Checkmark = map.Remap(Checkmark);
}

} // namespace Engine
