#include "paint/PrintHand.hpp"

#include "paint/PaintManager.hpp"
#include "ui/UIManager.hpp"

void PrintHand::Print() {
    PaintManager::Instance().ShowPrintedHand();
}

void PrintHand::Lift() {
    PaintManager::Instance().LiftHand();
}

// The UI manager holds the tap area; its own wrist haptic operation sets the same flag.
void PrintHand::TriggerHaptic() {
    Velto::UI::UIManager::Instance().TriggerWristAnimationHaptic();
}
