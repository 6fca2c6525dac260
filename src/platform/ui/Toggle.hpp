// An on/off switch: a click flips it while interactable and tells the listeners the new state; its
// checkmark graphic is shown only while it is on.
#pragma once

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIAction.hpp"

namespace Engine {

class Toggle : public Selectable, public IPointerClickHandler {
public:
    PELLO_CLONEABLE(Toggle)

    bool GetIsOn() const { return _isOn; }
    // Runs OnValueChanged when the state changes.
    void SetIsOn(bool isOn);
    void SetIsOnWithoutNotify(bool isOn);

    void OnPointerClick(PointerEventData& data) override;
    void OnEnable() override;

    UIAction<bool> OnValueChanged;
    // Enabled while on, disabled while off.
    Ref<Graphic> Checkmark;

protected:
    void RemapReferences(const CloneMap& map) override;

private:
    void ShowState();
    bool _isOn = true;
};

} // namespace Engine
