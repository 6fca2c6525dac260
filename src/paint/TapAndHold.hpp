// The press-and-hold area of step two: holding lays the hand onto the canvas, releasing freezes it, a press
// after the print reveals the animal again, an idle player is shown the tap hint, a held finger gets pulses.
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/ui/EventHandlers.hpp"

class TapAndHold : public Engine::MonoBehaviour,
                   public Engine::IPointerDownHandler,
                   public Engine::IPointerUpHandler,
                   public Engine::IUpdateSelectedHandler {
public:
    // Seconds of game time a released area waits before the tap hint shows again.
    static constexpr float IdleHintDelay = 2.0f;

    TapAndHold() = default;

    void OnPointerDown(Engine::PointerEventData& data) override;
    void OnPointerUp(Engine::PointerEventData& data) override;
    void OnUpdateSelected(Engine::BaseEventData& data) override;
    // Asked for by the print hand's animation: the next press starts the repeating hand haptics.
    void TriggerHaptic();
    // Back to untouched, as a new level's step two begins: no press, no haptic request, no idle wait.
    void ResetHold();

    bool GetPressedStatus() const { return _isPressed; }
    bool GetHapticStatus() const { return _triggerHaptic; }

    void Update() override;

private:
    Engine::Routine HandHaptic();
    Engine::Routine IdleUser();

    bool _isPressed = false;
    bool _triggerHaptic = false;
    bool _idleUser = false;
    bool _useCounter = false;
    float _counter = IdleHintDelay; // seconds of game time
};
