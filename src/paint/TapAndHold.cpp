/*
 * Lets the player hold the tap area to lay the hand down: a press starts or resumes the animation
 * and a release freezes it. Once step two is done, a press replays the reveal instead. A release
 * also starts IdleUser, which shows the tap hint when _counter, run down in Update, reaches zero;
 * a press calls that off by clearing _idleUser and _useCounter.
 */
#include "paint/TapAndHold.hpp"

#include "core/LevelAttempt.hpp"
#include "game/GameManager.hpp"
#include "paint/PaintManager.hpp"
#include "platform/Routine.hpp"
#include "platform/Time.hpp"
#include "platform/ui/EventSystem.hpp"
#include "ui/UIManager.hpp"

void TapAndHold::OnPointerDown(Engine::PointerEventData&) {
    _idleUser = false;
    PaintManager& paint = PaintManager::Instance();
    Velto::UI::UIManager& ui = Velto::UI::UIManager::Instance();
    if (paint.GetStepTwoStatus()) {
        ui.ToggleTapToRevealText(false);
        paint.ToggleAnimalSprite();
        _triggerHaptic = false;
        _idleUser = false;
        _useCounter = false;
        ui.TutorialStepTwo(false);
        return;
    }
    ui.ToggleTutorial(false, TutorialType::Tap);
    paint.SetDownAnimation(true);
    _isPressed = true;
    _idleUser = false;
    _useCounter = false;
    if (_triggerHaptic)
        LevelAttempt::Run(*this, HandHaptic());
}

void TapAndHold::OnPointerUp(Engine::PointerEventData&) {
    _isPressed = false;
    LevelAttempt::Run(*this, IdleUser());
}

void TapAndHold::OnUpdateSelected(Engine::BaseEventData&) {
    PaintManager& paint = PaintManager::Instance();
    if (_isPressed)
        paint.StopResumeDownAnimation(false);
    else if (!paint.GetLiftStatus())
        paint.StopResumeDownAnimation(true);
}

void TapAndHold::ResetHold() {
    _isPressed = false;
    _triggerHaptic = false;
    _idleUser = false;
    _useCounter = false;
    _counter = IdleHintDelay;
}

void TapAndHold::TriggerHaptic() {
    _triggerHaptic = true;
}

void TapAndHold::Update() {
    if (_useCounter)
        _counter -= Engine::Time::GetDeltaTime();
    // A finger held since before the area appeared (pressed during the camera flight) starts the print
    // as soon as the area is there, like a fresh press would.
    if (!_isPressed && PaintManager::Exists() && !PaintManager::Instance().GetStepTwoStatus())
        Engine::EventSystem::Current().PressHeldPointerOn(GetGameObject());
}

Engine::Routine TapAndHold::HandHaptic() {
    // The interval is read once: a change during the hold applies to the next one.
    const float interval = PaintManager::Instance().GetHandHaptic();
    // With an interval of 0.5, a hold of 1.2 seconds pulses at about 0, 0.5 and 1 second; the
    // release is noticed at the next check.
    while (_isPressed) {
        GameManager::Instance().HapticFeedback(HapticFeedbackType::ImpactHeavy);
        co_await Engine::WaitForSeconds{interval};
    }
}

Engine::Routine TapAndHold::IdleUser() {
    PaintManager& paint = PaintManager::Instance();
    // No hint once the lift has begun, and no second countdown while one is running.
    if (paint.GetStepTwoStatus() || paint.GetLiftStatus() || _idleUser)
        co_return;
    _counter = IdleHintDelay;
    _idleUser = true;
    _useCounter = true;
    {
        Engine::WaitUntil countdown{[this] { return _counter <= 0.0f; }};
        co_await countdown;
    }
    // A press stops the countdown but not the wait, so several waits can end together; the first
    // shows the hint and clears the flag, and the others then do nothing.
    if (_idleUser) {
        Velto::UI::UIManager::Instance().ToggleTutorial(true, TutorialType::Tap);
        _idleUser = false;
        _useCounter = false;
    }
}
