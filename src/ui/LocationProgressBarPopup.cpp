/*
 * Passes progress calls on to the ProgressBar found on the popup's own object at creation; without
 * one they draw nothing.
 */
#include "ui/LocationProgressBarPopup.hpp"

#include "platform/GameObject.hpp"
#include "ui/ProgressBar.hpp"

void LocationProgressBarPopup::OnScreenAwake() {
    PopupScreen::OnScreenAwake();
    _progressBar = GetGameObject().GetComponent<Velto::UI::ProgressBar>();
}

void LocationProgressBarPopup::AddProgress(float value) {
    // The bar clamps value to 0..1 before adding it, so a negative value adds nothing; 0.3 takes
    // 0.3 s.
    if (Velto::UI::ProgressBar* bar = _progressBar.Get())
        bar->SetValue01(value, true, 1.0f, false);
}

void LocationProgressBarPopup::SetProgress(float value) {
    if (Velto::UI::ProgressBar* bar = _progressBar.Get())
        bar->SetDirectValue(value);
}

void LocationProgressBarPopup::Reset() {
    if (Velto::UI::ProgressBar* bar = _progressBar.Get())
        bar->StopAndReset(0.0f);
}

Velto::UI::ProgressBar* LocationProgressBarPopup::GetProgressBar() const {
    return _progressBar.Get();
}
