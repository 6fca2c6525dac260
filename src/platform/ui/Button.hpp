// A pressable control: a click runs its OnClick actions while it is interactable.
#pragma once

#include "platform/ui/Selectable.hpp"
#include "platform/ui/UIAction.hpp"

namespace Engine {

class Button : public Selectable, public IPointerClickHandler {
public:
    PELLO_CLONEABLE(Button)

    void OnPointerClick(PointerEventData& data) override;

    UIAction<> OnClick;
};

} // namespace Engine
