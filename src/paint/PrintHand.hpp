// The animated print hand of step two: its lay-down clip raises these operations as animation events.
#pragma once

#include "platform/MonoBehaviour.hpp"

class PrintHand : public Engine::MonoBehaviour {
public:
    PrintHand() = default;

    // The hand meets the canvas: the painted print appears.
    void Print();
    // The end of the lay-down: the hand is lifted and step two ends.
    void Lift();
    // Early in the lay-down: the next press on the tap area starts the repeating hand haptics.
    void TriggerHaptic();
};
