// Base of the controls a player presses (buttons, toggles, sliders): the interactable switch, the
// pressed state and the graphic that shows it.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/ui/EventHandlers.hpp"
#include "platform/ui/Graphic.hpp"

namespace Engine {

class Selectable : public Behaviour, public IPointerDownHandler, public IPointerUpHandler {
public:
    enum class SelectionState { Normal, Pressed, Disabled };

    // Its own switch, its enabled flag and every enclosing canvas group allow presses.
    bool IsInteractable() const;
    void SetInteractable(bool interactable) { _interactable = interactable; }
    bool GetInteractableFlag() const { return _interactable; }
    // For the renderer (buttons shrink a little while pressed) and for tests.
    SelectionState CurrentState() const;
    bool IsPressed() const { return _pressed; }

    void OnPointerDown(PointerEventData& data) override;
    void OnPointerUp(PointerEventData& data) override;
    void OnDisable() override;

    // The graphic that shows the control's state; usually the image on the same object.
    Ref<Graphic> TargetGraphic;

protected:
    Selectable() = default;
    Selectable(const Selectable& other) = default;
    void RemapReferences(const CloneMap& map) override;

private:
    bool _interactable = true;
    bool _pressed = false;
};

} // namespace Engine
