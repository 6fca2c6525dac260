/*
 * Turns calls from the game into changes on the HUD, whose parts are resolved at each use and
 * skipped when gone. Ending or restarting a level puts the current menu away and then hands over
 * to GameManager. The move to step two has two halves: SwitchToStepTwo tells the paint side, and
 * the step panels change later, when the camera event arrives. Flags keep the victory and the
 * step-two button from firing twice, and ResetUI arms both again.
 */
#include "ui/UIManager.hpp"

#include <string>

#include "camera/CameraEvents.hpp"
#include "core/LevelAttempt.hpp"
#include "currency/CurrencyType.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "paint/InputManager.hpp"
#include "paint/PaintManager.hpp"
#include "paint/TapAndHold.hpp"
#include "platform/Log.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Camera.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UILayout.hpp"
#include "player/Profile.hpp"
#include "sdk/AdsManager.hpp"
#include "ui/CurrencyDisplay.hpp"
#include "ui/Tutorial.hpp"
#include "ui/WalletDisplay.hpp"
#include "ui/WinScreen.hpp"

namespace Velto::UI {

namespace {

// The circle lists may be shorter than the list of steps; an index past the end is ignored.
void SetActiveAt(const std::vector<Engine::Ref<Engine::GameObject>>& list, size_t index, bool active) {
    if (index < list.size())
        Engine::SetActiveIfLive(list[index], active);
}

} // namespace

UIManager::UIManager(HudSetup hud) {
    SetupHud(std::move(hud));
}

void UIManager::SetupHud(HudSetup hud) {
    _currencyDisplays = std::move(hud.CurrencyDisplays);
    _levelNumber = hud.LevelNumber;
    _retryButtonObject = hud.RetryButtonObject;
    _levelCanvas = hud.LevelCanvas;
    _stepTwoButtonGameObject = hud.StepTwoButtonGameObject;
    _steps = std::move(hud.Steps);
    _selectedCircles = std::move(hud.SelectedCircles);
    _completedCircles = std::move(hud.CompletedCircles);
    _handColorGoal = hud.HandColorGoal;
    _tapToReveal = hud.TapToReveal;
    _dayNumberText = hud.DayNumberText;
    _goalAnimation = hud.GoalAnimation;
    _step2ButttonAnimation = hud.Step2ButttonAnimation;
    _tapAndHold = hud.TapAndHold;
    _onboarding = hud.Onboarding;
}

void UIManager::ShowPicture(Engine::Image& image, Engine::PictureHandle picture) {
    const Engine::PictureAsset* asset =
        Engine::Runtime::Current().Service<Engine::AssetRegistry>().Get(picture);
    // A handle the registry cannot resolve clears the name, so an earlier picture's name does not
    // stay on the image.
    image.SpriteName = asset != nullptr ? asset->Name : std::string();
}

void UIManager::OnSingletonAwake() {
    std::vector<Tutorial*> found;
    // The last argument includes inactive objects: a hint that is switched off at this moment must
    // be found too, or it could not be switched on later.
    GetGameObject().GetComponentsInChildren<Tutorial>(found, true);
    _tutorials.assign(found.begin(), found.end());
    // The callback holds a weak reference instead of this, so a call that arrives after the
    // manager is gone does nothing. The subscription is kept so that OnSingletonDestroy can remove
    // it.
    _stepTwoCameraSubscription =
        CameraEvents::AddOnStepTwoCameraReached([self = Engine::Ref<UIManager>(this)] {
            if (UIManager* manager = self.Get())
                manager->StepTwoSwitchFromCamera();
        });
}

void UIManager::OnSingletonDestroy() {
    CameraEvents::RemoveOnStepTwoCameraReached(_stepTwoCameraSubscription);
}

void UIManager::OnEnable() {
    ShowSavedLevel();
}

void UIManager::ShowSavedLevel() {
    // The HUD can be enabled before these two exist; the texts are then left as they are.
    if (!Velto::Player::Profile::Exists() || !Velto::Data::DataManager::Exists())
        return;
    SetLevelNumber(GameManager::SavedLevelNumber());
    // The day comes from its own counter in the profile, separate from the level number above.
    SetDayNumber(Velto::Player::Profile::Instance().State().Stats.AdditiveGameLevel);
}

void UIManager::SetCurrency(Velto::Currency::CurrencyType currencyType, int32_t amount) {
    // Soft uses the first display and any other type the second, so the order of the list matters.
    size_t index = currencyType == Velto::Currency::CurrencyType::Soft ? 0 : 1;
    Velto::Currency::CurrencyDisplay* display =
        index < _currencyDisplays.size() ? _currencyDisplays[index].Get() : nullptr;
    if (display == nullptr) {
        Engine::Log::Error("[UI MANAGER] No currency display " + std::to_string(index) + " for currency " +
                           std::to_string(static_cast<int32_t>(currencyType)));
        return;
    }
    display->Set(currencyType, amount);
}

void UIManager::SetLevelNumber(int32_t levelNumber) {
    // Levels are stored from zero and shown from one: 0 reads "1". The sum is made in 64 bits, so
    // the largest 32-bit level does not overflow.
    Engine::SetTextIfLive(_levelNumber, std::to_string(static_cast<int64_t>(levelNumber) + 1));
}

void UIManager::SetDayNumber(int32_t levelNumber) {
    Engine::SetTextIfLive(_dayNumberText, "DAY " + std::to_string(static_cast<int64_t>(levelNumber) + 1));
}

void UIManager::WatchedRewardAd(bool watchedRewardAd) {
    _watchedRewardAd = watchedRewardAd;
}

void UIManager::ToggleRetryButton(bool active) {
    Engine::SetActiveIfLive(_retryButtonObject, active);
}

void UIManager::LevelEnd(bool levelWin) {
    // A watched reward ad spares the player the interstitial at this level end only; the flag is
    // used up here, whether the level was won or lost.
    if (_watchedRewardAd)
        _watchedRewardAd = false;
    else if (Velto::Data::DataManager::Instance().Data().ShowInterstitialAds)
        AdsManager::Instance().ShowInterstitialAd();

    if (levelWin) {
        MenuScreen* victory = GetMenuScreen(MenuScreenType::Victory);
        // The cast of a null menu is null as well, so the second test reports only a menu of the
        // wrong type; a menu not found has already been logged by GetMenuScreen.
        if (auto* winScreen = dynamic_cast<WinScreen*>(victory))
            winScreen->ToggleNextLevelButton(false);
        else if (victory != nullptr)
            Engine::Log::Error("[UI MANAGER] The Victory menu carries no win screen");
    }
    HideMenu();
    // HideMenu leaves the faded menu current. Without this, the next ShowMenu of the same type
    // would take it as already shown and do nothing.
    _currentMenu.Reset();
    GameManager::Instance().Reset(levelWin);
}

// Shows no ad and leaves the reward ad flag alone; the game is reset as for a level that was not
// won.
void UIManager::RestartLevel() {
    // A win screen left by a restart comes back for the next win as it came the first time.
    if (auto* winScreen = dynamic_cast<WinScreen*>(GetMenuScreen(MenuScreenType::Victory)))
        winScreen->ToggleNextLevelButton(false);
    HideMenu();
    _currentMenu.Reset();
    GameManager::Instance().Reset(false);
}

// Gives the first live hint of that type, or null; destroyed ones are passed over, so callers need
// only the null test.
Tutorial* UIManager::FindTutorial(::TutorialType tutorialType) const {
    for (const Engine::Ref<Tutorial>& ref : _tutorials)
        if (Tutorial* tutorial = ref.Get(); tutorial != nullptr && tutorial->TutorialType == tutorialType)
            return tutorial;
    return nullptr;
}

void UIManager::ToggleTutorial(bool active, ::TutorialType tutorialType) {
    // Only these four kinds are switched. Other values, Unassigned among them, are ignored, so a
    // hint without a kind stays as it is.
    switch (tutorialType) {
    case ::TutorialType::InfiniteLoop:
    case ::TutorialType::HorizontalDrag:
    case ::TutorialType::VerticalDrag:
    case ::TutorialType::Tap:
        if (Tutorial* tutorial = FindTutorial(tutorialType))
            tutorial->GetGameObject().SetActive(active);
        break;
    default:
        break;
    }
}

void UIManager::RepositionTapTutorialHand(const Engine::Vector3& newPosition) {
    Tutorial* tapHint = FindTutorial(::TutorialType::Tap);
    Engine::Camera* camera = Engine::Camera::Main();
    if (tapHint == nullptr || camera == nullptr)
        return;
    Engine::Vector2 screenSize(static_cast<float>(Engine::Input::ScreenWidth()),
                               static_cast<float>(Engine::Input::ScreenHeight()));
    Engine::Vector3 screenPoint = camera->WorldToScreenPoint(newPosition, screenSize);
    // On a screen-space canvas, placing the hint's pivot on the screen point is the round trip through
    // the canvas's own rectangle and back to its space.
    Engine::UILayout::MovePivotTo(tapHint->GetGameObject(), Engine::Vector2(screenPoint.x, screenPoint.y));
}

void UIManager::HideLevelNumberAndProgression(bool hide) {
    if (hide)
        HidePopup(PopupScreenType::ProgressBar);
    else
        ShowPopup(PopupScreenType::ProgressBar);
    // The canvas turns transparent but stays active, so its objects keep running while hidden.
    if (Engine::CanvasGroup* group = _levelCanvas.Get())
        group->SetAlpha(hide ? 0.0f : 1.0f);
}

// Repeated enables start a single delayed reveal. Once one has started, a request to disable does
// nothing until the flag is cleared, so a late disable does not take the button away.
void UIManager::EnableStepTwoButton(bool enable) {
    if (enable) {
        if (_enabledNextButton)
            return;
        _enabledNextButton = true;
        LevelAttempt::Run(*this, StepButtonCr());
        return;
    }
    if (!_enabledNextButton)
        Engine::SetActiveIfLive(_stepTwoButtonGameObject, false);
}

Engine::Routine UIManager::StepButtonCr() {
    if (Engine::TweenAnimation* animation = _step2ButttonAnimation.Get()) {
        animation->Restart();
        LevelAttempt::Own(animation->GetTween());
    }
    // The wait runs even without an animation, so the button appears after the same delay either
    // way.
    co_await Engine::WaitForSeconds{StepTwoButtonDelay};
    LevelAttempt::Show(_stepTwoButtonGameObject);
}

void UIManager::SwitchToStepTwo() {
    InputManager::Instance().ToggleSpring(false);
    GameManager::Instance().HapticFeedback(HapticFeedbackType::ImpactMedium);
    PaintManager::Instance().StepTwo();
    // Cleared first, because the call below hides the button only while the flag is clear.
    _enabledNextButton = false;
    EnableStepTwoButton(false);
}

void UIManager::StepTwoSwitchFromCamera() {
    ToggleTutorial(true, ::TutorialType::Tap);
    ShowPopup(PopupScreenType::ProgressBar);
    Engine::Ref<UIManager> self(this);
    // The bar shown for step two is put away when the attempt ends. The weak reference covers a
    // manager destroyed before then.
    LevelAttempt::AtEnd([self] {
        if (UIManager* ui = self.Get())
            ui->HidePopup(PopupScreenType::ProgressBar);
    });
    SwitchStepsUI(2);
}

// Steps count from one and the lists from zero. For step 2 of three, the first completed circle
// lights up, the second panel and selected circle turn on, and the other panels and selected
// circles turn off. Completed circles are cleared when step 1 is chosen; other steps only add to
// them.
void UIManager::SwitchStepsUI(int stepNumber) {
    for (size_t j = 0; j < _steps.size(); ++j) {
        int step = static_cast<int>(j) + 1;
        if (step < stepNumber)
            SetActiveAt(_completedCircles, j, true);
        if (stepNumber == 1)
            for (const Engine::Ref<Engine::GameObject>& circle : _completedCircles)
                Engine::SetActiveIfLive(circle, false);
        bool current = step == stepNumber;
        Engine::SetActiveIfLive(_steps[j], current);
        SetActiveAt(_selectedCircles, j, current);
    }
}

// The first call after a reset hides the tap hint; later calls return early, so they do not hide a
// hint shown again since. A reset hides it as well and forgets that call.
void UIManager::TutorialStepTwo(bool reset) {
    if (reset) {
        ToggleTutorial(false, ::TutorialType::Tap);
        _tutorialStepTwo = false;
        return;
    }
    if (_tutorialStepTwo)
        return;
    _tutorialStepTwo = true;
    ToggleTutorial(false, ::TutorialType::Tap);
}

void UIManager::SetHandGoalColor(bool slideHand) {
    int32_t level = Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel;
    const Velto::Data::Level* levelData = Velto::Data::DataManager::Instance().Data().GetLevelData(level);
    if (levelData == nullptr)
        return;
    if (Engine::Image* image = _handColorGoal.Get())
        ShowPicture(*image, levelData->ColouredGoalHand);
    if (Engine::TweenAnimation* animation = _goalAnimation.Get()) {
        // Without the slide the animation jumps to its end, so the hand stands where the slide
        // would have left it.
        if (slideHand) {
            animation->Restart();
            LevelAttempt::Own(animation->GetTween());
        } else
            animation->Complete();
    }
}

void UIManager::ToggleTapToRevealText(bool active) {
    Engine::Text* label = _tapToReveal.Get();
    if (label == nullptr)
        return;
    label->SetEnabled(active);
    // Showing the caption also books its removal at the end of the attempt. The caption's own weak
    // reference is captured, so this works even if the manager is gone by then.
    if (active)
        LevelAttempt::AtEnd([caption = _tapToReveal] {
            if (Engine::Text* live = caption.Get())
                live->SetEnabled(false);
        });
}

// The win can be reported more than once in a level; the flag lets the haptic and the victory
// through a single time, until ResetUI clears it.
void UIManager::CallLevelEnd() {
    if (_calledLevelEnd)
        return;
    _calledLevelEnd = true;
    GameManager::Instance().HapticFeedback(HapticFeedbackType::Success);
    GameManager::Instance().Victory();
}

// Needed between attempts: with the flags still set, the next one could neither report its win nor
// bring up the step-two button. Displays that are not wallets are passed over by the cast.
void UIManager::ResetUI() {
    _calledLevelEnd = false;
    _enabledNextButton = false;
    if (TapAndHold* tapAndHold = _tapAndHold.Get())
        tapAndHold->ResetHold();
    // Counts under way stop, and each display shows the balance the profile holds.
    for (const Engine::Ref<Velto::Currency::CurrencyDisplay>& display : _currencyDisplays)
        if (auto* wallet = dynamic_cast<Velto::Currency::WalletDisplay*>(display.Get()))
            wallet->UpdateCurrency();
}

void UIManager::TriggerWristAnimationHaptic() {
    if (TapAndHold* tapAndHold = _tapAndHold.Get())
        tapAndHold->TriggerHaptic();
}

void UIManager::ToggleOnboarding(bool active) {
    Engine::SetActiveIfLive(_onboarding, active);
}

} // namespace Velto::UI
