/*
 * Drives two components found on the popup's own object: a progress bar and an animator.
 * OnScreenAwake looks both up once, and the other calls do nothing when the component they need is
 * missing. Animator calls and bar calls are independent routes, so resetting one leaves the other
 * as it was.
 */
#include "ui/ProgressBarPopup.hpp"

#include "platform/GameObject.hpp"
#include "platform/animation/Animator.hpp"
#include "ui/ProgressBar.hpp"

void ProgressBarPopup::OnScreenAwake() {
    PopupScreen::OnScreenAwake();
    _progressBar = GetGameObject().GetComponent<Velto::UI::ProgressBar>();
    _animator = GetGameObject().GetComponent<Engine::Animator>();
}

void ProgressBarPopup::SetAnimationSpeedMultiplier(float multiplier) {
    if (Engine::Animator* animator = _animator.Get())
        animator->SetFloat("SpeedMultiplier", multiplier);
}

void ProgressBarPopup::SetAnimationSpeed(float speed) {
    if (Engine::Animator* animator = _animator.Get())
        animator->Speed = speed;
}

void ProgressBarPopup::PlayAnimation() {
    if (Engine::Animator* animator = _animator.Get())
        animator->Play("ProgressBar", -1, 0.0f);
}

// The multiplier is written after the rebind, so nothing in the reset can overwrite it.
void ProgressBarPopup::ResetAnimation(float multiplier) {
    if (Engine::Animator* animator = _animator.Get()) {
        animator->Rebind();
        animator->Update(0.0f);
        animator->Speed = 1.0f;
    }
    SetAnimationSpeedMultiplier(multiplier);
}

// Adding 0.2 takes 0.2 * 0.15 = 0.03 s. Calls made in quick succession queue in the bar.
void ProgressBarPopup::AddProgress(float value) {
    if (Velto::UI::ProgressBar* bar = _progressBar.Get())
        bar->SetValue01(value, true, 0.15f, false);
}

void ProgressBarPopup::Reset() {
    if (Velto::UI::ProgressBar* bar = _progressBar.Get())
        bar->StopAndReset(0.0f);
}

Engine::Animator* ProgressBarPopup::GetAnimator() const {
    return _animator.Get();
}

Velto::UI::ProgressBar* ProgressBarPopup::GetProgressBar() const {
    return _progressBar.Get();
}
