// The press-and-hold popup of step two: a bar animated in step with the hand's lowering, topped up when the
// hand is lifted.
#pragma once

#include "platform/Ref.hpp"
#include "ui/PopupScreen.hpp"

namespace Engine {
class Animator;
}
namespace Velto::UI {
class ProgressBar;
}

class ProgressBarPopup : public Velto::UI::PopupScreen {
public:
    // The animator's "SpeedMultiplier" parameter, so the bar runs at the lay-down animation's rate.
    void SetAnimationSpeedMultiplier(float multiplier);
    // The animator's playback speed; 0 pauses the bar with the hand.
    void SetAnimationSpeed(float speed);
    // The "ProgressBar" state from its start.
    void PlayAnimation();
    // Back to the animator's default state and pose, at speed 1 with the given multiplier.
    void ResetAnimation(float multiplier);
    // Adds value to the bar over 0.15 s of game time per whole unit.
    void AddProgress(float value);
    void Reset();

    Engine::Animator* GetAnimator() const;
    Velto::UI::ProgressBar* GetProgressBar() const;

protected:
    void OnScreenAwake() override;

private:
    Engine::Ref<Velto::UI::ProgressBar> _progressBar;
    Engine::Ref<Engine::Animator> _animator;
};
