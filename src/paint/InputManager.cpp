/*
 * Copies the frame's touches, reads the phase of the first one and passes it on as calls to the
 * game, paint and UI managers.
 */
#include "paint/InputManager.hpp"

#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "paint/InputHelper.hpp"
#include "paint/PaintManager.hpp"
#include "ui/UIManager.hpp"

void InputManager::TutorialState(bool finished) {
    _levelTutorialCompleted = finished;
}

void InputManager::ToggleSpring(bool active) {
    _canSpring = active;
}

void InputManager::Update() {
    touches = InputHelper::GetTouches();
    if (touches.empty())
        return;
    // Only the first finger steers the level; further fingers are ignored.
    const Engine::TouchPhase phase = touches.front().Phase;
    if (phase == Engine::TouchPhase::Began) {
        // Runs once: later touches skip it until TutorialState(false) clears the flag.
        if (!_levelTutorialCompleted) {
            _levelTutorialCompleted = true;
            GameManager::Instance().TutorialCompletion();
            PaintManager::Instance().SetIdleAnimation(false);
            Velto::UI::UIManager::Instance().ToggleOnboarding(false);
        }
        // Both the spring flag and the data setting must be on. Pressing clears the flag that the
        // hand's spring routine loops on, which ends the pull back.
        if (_canSpring && Velto::Data::DataManager::Instance().Data().UseHandSpringMotion)
            PaintManager::Instance().ToggleSpringMovement(false);
    } else if (phase == Engine::TouchPhase::Ended) {
        if (_canSpring && Velto::Data::DataManager::Instance().Data().UseHandSpringMotion)
            PaintManager::Instance().JumpToSpringPoint();
    }
}
