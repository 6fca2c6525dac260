// The scene's one UI manager: every screen is shown and hidden through it (the registry half is
// ScreenRegistry), and it drives the gameplay HUD: numbers, hints, step indicators and level closing.
#pragma once

#include <cstdint>
#include <vector>

#include "core/SingletonBehaviour.hpp"
#include "currency/CurrencyType.hpp"
#include "data/TutorialType.hpp"
#include "platform/GameObject.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/assets/AssetDefinitions.hpp"
#include "platform/assets/AssetHandle.hpp"
#include "ui/ScreenRegistry.hpp"

namespace Engine {
class CanvasGroup;
class Image;
class Text;
class TweenAnimation;
} // namespace Engine
namespace Velto::Currency {
class CurrencyDisplay;
}
class TapAndHold;
class Tutorial;

namespace Velto::UI {

// The registry's lists are plain members, filled from construction on, so a screen created before this
// component has run its own creation step can still register.
class UIManager : public Velto::Core::SingletonBehaviour<UIManager>, public ScreenRegistry {
public:
    // Seconds of scaled game time between the first request for the step-two button and its showing.
    static constexpr float StepTwoButtonDelay = 2.0f;

    // Scene data of the HUD. The step lists are indexed alike (entry j belongs to step j + 1); the circle
    // lists hold at least as many entries as Steps; CurrencyDisplays holds the soft display first and the
    // one for every other currency second.
    struct HudSetup {
        std::vector<Engine::Ref<Velto::Currency::CurrencyDisplay>> CurrencyDisplays;
        Engine::Ref<Engine::Text> LevelNumber;
        Engine::Ref<Engine::GameObject> RetryButtonObject;
        Engine::Ref<Engine::CanvasGroup> LevelCanvas;
        Engine::Ref<Engine::GameObject> StepTwoButtonGameObject;
        std::vector<Engine::Ref<Engine::GameObject>> Steps;
        std::vector<Engine::Ref<Engine::GameObject>> SelectedCircles;
        std::vector<Engine::Ref<Engine::GameObject>> CompletedCircles;
        Engine::Ref<Engine::Image> HandColorGoal;
        Engine::Ref<Engine::Text> TapToReveal;
        Engine::Ref<Engine::Text> DayNumberText;
        Engine::Ref<Engine::TweenAnimation> GoalAnimation;
        Engine::Ref<Engine::TweenAnimation> Step2ButttonAnimation;
        Engine::Ref<::TapAndHold> TapAndHold;
        Engine::Ref<Engine::GameObject> Onboarding;
    };

    UIManager() = default;
    explicit UIManager(HudSetup hud);
    // Scene data given after construction; the hint list is still collected at creation.
    void SetupHud(HudSetup hud);

    // Soft currency goes to the first display, every other currency to the second.
    void SetCurrency(Velto::Currency::CurrencyType currencyType, int32_t amount);
    // Both take the zero-based number and show it counted from 1.
    void SetLevelNumber(int32_t levelNumber);
    void SetDayNumber(int32_t levelNumber);
    // The level number and day of the saved progress, as the next level set-up shows them: the HUD is
    // right from its first frame, not only once the game has begun.
    void ShowSavedLevel();
    void WatchedRewardAd(bool watchedRewardAd);
    void ToggleRetryButton(bool active);
    // Closes the level: an interstitial unless a multiplied reward was just taken, the win screen readied
    // for the next win, the current menu hidden, then the game manager resets.
    void LevelEnd(bool levelWin);
    void RestartLevel();
    // Switches the first hint of that type; Unassigned (or any other value) changes nothing.
    void ToggleTutorial(bool active, ::TutorialType tutorialType);
    // Places the tap hint over a world point, as the main camera sees it.
    void RepositionTapTutorialHand(const Engine::Vector3& newPosition);
    void HideLevelNumberAndProgression(bool hide);
    // true: shows the step-two button once, StepTwoButtonDelay after the first request of the level;
    // false: hides it unless it has been requested.
    void EnableStepTwoButton(bool enable);
    void SwitchToStepTwo();
    void StepTwoSwitchFromCamera();
    // Shows the panel and selected circle of that step (from 1) only and the completed circles of every
    // earlier one; step 1 clears all completed circles.
    void SwitchStepsUI(int stepNumber);
    void TutorialStepTwo(bool reset);
    // The level's coloured goal hand, slid in or standing at its end position.
    void SetHandGoalColor(bool slideHand);
    void ToggleTapToRevealText(bool active);
    // The first call of a level gives a success haptic and the victory; later ones do nothing.
    void CallLevelEnd();
    void ResetUI();
    void TriggerWristAnimationHaptic();
    void ToggleOnboarding(bool active);

    // Gives an image a registry picture, kept as the picture's registry name (none clears it).
    static void ShowPicture(Engine::Image& image, Engine::PictureHandle picture);

    bool GetWatchedRewardAdStatus() const { return _watchedRewardAd; }
    bool GetTutorialStepTwoStatus() const { return _tutorialStepTwo; }
    bool GetCalledLevelEndStatus() const { return _calledLevelEnd; }
    bool GetEnabledNextButtonStatus() const { return _enabledNextButton; }
    const std::vector<Engine::Ref<Tutorial>>& GetTutorials() const { return _tutorials; }

protected:
    void OnSingletonAwake() override;
    void OnSingletonDestroy() override;
    void OnEnable() override;

private:
    Engine::Routine StepButtonCr();
    Tutorial* FindTutorial(::TutorialType tutorialType) const;

    // Every hint under this object, inactive ones included, in hierarchy order.
    std::vector<Engine::Ref<Tutorial>> _tutorials;
    std::vector<Engine::Ref<Velto::Currency::CurrencyDisplay>> _currencyDisplays;
    Engine::Ref<Engine::Text> _levelNumber;
    // A multiplied reward was just taken: the next level end shows no interstitial.
    bool _watchedRewardAd = false;
    Engine::Ref<Engine::GameObject> _retryButtonObject;
    Engine::Ref<Engine::CanvasGroup> _levelCanvas;
    Engine::Ref<Engine::GameObject> _stepTwoButtonGameObject;
    std::vector<Engine::Ref<Engine::GameObject>> _steps;
    std::vector<Engine::Ref<Engine::GameObject>> _selectedCircles;
    std::vector<Engine::Ref<Engine::GameObject>> _completedCircles;
    Engine::Ref<Engine::Image> _handColorGoal;
    Engine::Ref<Engine::Text> _tapToReveal;
    Engine::Ref<Engine::Text> _dayNumberText;
    Engine::Ref<Engine::TweenAnimation> _goalAnimation;
    Engine::Ref<Engine::TweenAnimation> _step2ButttonAnimation;
    Engine::Ref<::TapAndHold> _tapAndHold;
    Engine::Ref<Engine::GameObject> _onboarding;
    // The step-two tap hint has been dismissed this level.
    bool _tutorialStepTwo = false;
    // This level's level-end request has been made.
    bool _calledLevelEnd = false;
    // The step-two button has been requested this level.
    bool _enabledNextButton = false;
    // The end of step one's camera flight moves the HUD on to step two.
    uint64_t _stepTwoCameraSubscription = 0;
};

} // namespace Velto::UI
