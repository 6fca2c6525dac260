// A popup with a slower bar that follows the player's progress through a location.
#pragma once

#include "platform/Ref.hpp"
#include "ui/PopupScreen.hpp"

namespace Velto::UI {
class ProgressBar;
}

class LocationProgressBarPopup : public Velto::UI::PopupScreen {
public:
    // Adds value to the bar over 1 s of game time per whole unit.
    void AddProgress(float value);
    // Draws value at once, unclamped.
    void SetProgress(float value);
    void Reset();

    Velto::UI::ProgressBar* GetProgressBar() const;

protected:
    void OnScreenAwake() override;

private:
    Engine::Ref<Velto::UI::ProgressBar> _progressBar;
};
