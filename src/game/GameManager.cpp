#include "game/GameManager.hpp"

#include <algorithm>
#include <limits>
#include <string>
#include <vector>

#include "camera/CameraAndLightManager.hpp"
#include "camera/ZoomManager.hpp"
#include "core/LevelAttempt.hpp"
#include "data/DataManager.hpp"
#include "game/EnvironmentManager.hpp"
#include "game/LevelPictures.hpp"
#include "paint/InputManager.hpp"
#include "paint/PaintManager.hpp"
#include "platform/Application.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/RandomSource.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/tween/Tweens.hpp"
#include "player/Profile.hpp"
#include "sdk/AdsManager.hpp"
#include "sdk/AnalyticsManager.hpp"
#include "ui/LocationProgressBarPopup.hpp"
#include "ui/PopupScreen.hpp"
#include "ui/ProgressBarPopup.hpp"
#include "ui/TransitionPopup.hpp"
#include "ui/UIManager.hpp"

using Velto::Currency::CurrencyType;
using Velto::UI::PopupScreenType;
using Velto::UI::UIManager;

namespace {

const Velto::Data::GameData& Data() {
    return Velto::Data::DataManager::Instance().Data();
}

Stats& SavedStats() {
    return Velto::Player::Profile::Instance().State().Stats;
}

// A missing level list counts as 0 levels, so range checks against this count reject every index.
int32_t LevelCount() {
    const Velto::Data::GameData& data = Data();
    return data.Level ? static_cast<int32_t>(data.Level->Levels.size()) : 0;
}

// The component of that type on the registered popup, or nullptr (the registry logs a missing popup).
template <class T> T* PopupComponent(PopupScreenType type) {
    // The result is also nullptr when the popup lacks that component, so callers test it before
    // use.
    Velto::UI::PopupScreen* popup = UIManager::Instance().GetPopupScreen(type);
    return popup != nullptr ? popup->GetGameObject().GetComponent<T>() : nullptr;
}

} // namespace

void GameManager::Start() {
    _levelEndScreenDelay = Data().LevelEndScreenDelay;
    _hapticFeedback = HapticFeedbackManager();
    // Has to run before the first HapticFeedback call, because the haptics manager drops requests
    // until it is initialised.
    _hapticFeedback.Init();
    Engine::Application::SetTargetFrameRate(TargetFrameRate);
}

void GameManager::BeginGame() {
    if (_gameBegan)
        return;
    // Set before the work below, so a second call made during set-up already stops at the check.
    _gameBegan = true;
    // On a new profile this grants the configured balances. On a later run it adds 0 and so just
    // puts the saved Soft balance on display.
    SetCurrency(CurrencyType::Soft, 0);
    Engine::Tweens::Init();
    SetLevel();
}

void GameManager::SetCurrency(CurrencyType currencyType, int32_t amount) {
    Velto::Player::ProfileState& state = Velto::Player::Profile::Instance().State();
    Velto::Currency::WalletState& wallet = state.WalletState;
    if (state.Stats.SetInitialCurrency) {
        wallet.Add(currencyType, amount);
        auto entry =
            std::find_if(wallet.Currencies.begin(), wallet.Currencies.end(),
                         [currencyType](const auto& currency) { return currency.Type == currencyType; });
        // The display gets the wallet's total after the addition, not the amount added.
        if (entry != wallet.Currencies.end())
            UIManager::Instance().SetCurrency(entry->Type, entry->Amount);
        return;
    }
    // A new profile: the arguments give way to the configured starting balances, appended as they are
    // (no merge, no currency event).
    state.Stats.SetInitialCurrency = true;
    // A currency without configured data is skipped and gets no wallet entry here.
    for (CurrencyType type : {CurrencyType::Soft, CurrencyType::Hard}) {
        const Velto::Data::CurrencyData* currency = Data().GetCurrencyData(type);
        if (currency == nullptr)
            continue;
        Velto::Currency::CurrencyState initial = currency->GetInitialValue();
        wallet.Currencies.push_back(initial);
        UIManager::Instance().SetCurrency(initial.Type, initial.Amount);
    }
}

int32_t GameManager::ValidSavedLevel() {
    Stats& stats = SavedStats();
    const int32_t count = LevelCount();
    // With 10 configured levels, 0 to 9 pass and a saved 10 falls back to 0. An empty list also
    // gives 0, which is why SetLevel still checks its lookup for nullptr.
    if (stats.CurrentGameLevel < 0 || stats.CurrentGameLevel >= count) {
        Engine::Log::Warning(std::string(LogTag) + " Saved level " + std::to_string(stats.CurrentGameLevel) +
                             " is outside the " + std::to_string(count) +
                             " configured levels; playing level 0 instead.");
        stats.CurrentGameLevel = 0;
    }
    return stats.CurrentGameLevel;
}

int32_t GameManager::SavedLevelNumber() {
    const Stats& stats = SavedStats();
    if (Data().DisplayAdditiveLevelNumbers)
        return stats.AdditiveGameLevel;
    return stats.CurrentGameLevel >= 0 && stats.CurrentGameLevel < LevelCount() ? stats.CurrentGameLevel : 0;
}

void GameManager::SetLevel() {
    // A set-up without a reset before it (the first level) still starts from a clean attempt.
    EndAttempt();
    _attempt = Engine::Ref<LevelAttempt>(LevelAttempt::Open(++_attemptsOpened));
    Stats& stats = SavedStats();
    _currentGameLevel = ValidSavedLevel();
    _additiveGameLevel = stats.AdditiveGameLevel;

    AdsManager::Instance().PreloadAds();

    const Velto::Data::GameData& data = Data();
    const Velto::Data::Level* level = data.GetLevelData(_currentGameLevel);
    if (level == nullptr) {
        // Only an empty level list gets here; the lookup has logged it and there is nothing to set up.
        return;
    }

    EnvironmentManager& environment = EnvironmentManager::Instance();
    environment.SetEnvironment(level->EnvironmentType);
    environment.SetCanvasMaterial(level->CanvasMaterial);

    AnalyticsManager::Instance().LevelStarted();

    UIManager& ui = UIManager::Instance();
    if (!stats.TutorialComplete) {
        if (level->TutorialType.empty())
            Engine::Log::Warning(std::string(LogTag) + " Level " + std::to_string(_currentGameLevel) +
                                 " has no tutorial hint to show.");
        else
            ui.ToggleTutorial(true, level->TutorialType.front());
    }
    InputManager::Instance().TutorialState(false);

    ui.SetLevelNumber(SavedLevelNumber());
    ui.SetDayNumber(_additiveGameLevel);
    ZoomManager::Instance().SetCamera();
    ui.ToggleRetryButton(true);
    // The very first level of a profile shows the goal hand standing still, every later one sliding in.
    ui.SetHandGoalColor(stats.OnboardingComplete);
    stats.OnboardingComplete = true;

    PaintManager& paint = PaintManager::Instance();
    paint.SetPaintColors();
    paint.SetCanvasHandRotation(level->CanvasHandAngle);
    paint.SetIdleAnimation(true);
    paint.SetAnimalSprite(*level);

    InputManager::Instance().ToggleSpring(true);

    // Unless a shuffle will pick it, the level a win moves on to is known now: its pictures are drawn
    // while this one plays rather than in the frame that sets it up.
    if (const std::optional<int32_t> next = OrderedNextLevel())
        DrawLevelAhead(*next);
}

void GameManager::DrawLevelAhead(int32_t levelIndex) {
    const Velto::Data::Level* level = Data().GetLevelData(levelIndex);
    if (level == nullptr)
        return;
    LevelPictures::DrawAhead(*level);
    StartRoutine(DrawAheadOneAFrame());
}

Engine::Routine GameManager::DrawAheadOneAFrame() {
    // With a worker thread there is nothing to do, and the routine ends after a frame.
    do
        co_await Engine::WaitForNextFrame{};
    while (LevelPictures::DrawNext());
}

void GameManager::Victory() {
    ++_levelsCompleted;
    AddLevel();
    // The level's result is final once the wallet is paid and the saved level has moved on, so a crash
    // from here on cannot take it back. A reshuffle that needs frames saves when it is done instead.
    if (!_shuffling)
        Velto::Player::Profile::Instance().SaveLocal();
    // Part of the attempt: a restart during the delay goes straight on, and sets up the next level once.
    LevelAttempt::Run(*this, LevelEnd(true));
}

void GameManager::Defeat() {
    AnalyticsManager::Instance().LevelFailed();
    LevelAttempt::Run(*this, LevelEnd(false));
}

Engine::Routine GameManager::LevelEnd(bool levelWin) {
    // Hidden before the wait begins; SetLevel shows the control again for the next level.
    UIManager::Instance().ToggleRetryButton(false);
    co_await Engine::WaitForSeconds{_levelEndScreenDelay};
    Reset(levelWin);
}

void GameManager::Reset(bool levelWin) {
    (void)levelWin;
    EndAttempt();
    // A reset in the very frame of a win comes before the shuffle has picked the next level.
    FinishLevelPick();
    _tutorialSteps = 0;
    PaintManager::Instance().ResetPaintManager();
    if (ProgressBarPopup* progressBar = PopupComponent<ProgressBarPopup>(PopupScreenType::ProgressBar))
        progressBar->Reset();
    UIManager& ui = UIManager::Instance();
    ui.ToggleOnboarding(true);
    ui.ResetUI();
    CameraAndLightManager::Instance().SetCameraAndLight(1);
    SetLevel();
}

LevelAttempt* GameManager::GetAttempt() const {
    return _attempt.Get();
}

void GameManager::EndAttempt() {
    if (LevelAttempt* attempt = _attempt.Get())
        attempt->End();
    _attempt.Reset();
}

void GameManager::AddLevel() {
    Stats& stats = SavedStats();
    const int32_t current = stats.CurrentGameLevel;
    // The count saturates: a profile at the top of the range stays there rather than wrapping negative.
    if (stats.SetInitialCurrency && stats.AdditiveGameLevel < std::numeric_limits<int32_t>::max())
        ++stats.AdditiveGameLevel;
    if (const std::optional<int32_t> next = OrderedNextLevel()) {
        stats.CurrentGameLevel = *next;
    } else {
        stats.ShuffleLevels = true;
        _pickingLevel = true;
        _pickPlayed = current;
        _pickRoutine = StartRoutine(RandomizeLevels());
    }
}

std::optional<int32_t> GameManager::OrderedNextLevel() {
    const Stats& stats = SavedStats();
    if (stats.CurrentGameLevel < LevelCount() - 1 && !stats.ShuffleLevels)
        return stats.CurrentGameLevel + 1;
    if (Data().CycleLevelsRandomly)
        return std::nullopt;
    return 0;
}

Engine::Routine GameManager::RandomizeLevels() {
    std::vector<int32_t>& bag = SavedStats().RandomLevels;
    const int32_t played = SavedStats().CurrentGameLevel;
    const int32_t count = LevelCount();

    // A level list shortened since the bag was saved: its missing levels leave the bag.
    const size_t before = bag.size();
    std::erase_if(bag, [count](int32_t index) { return index < 0 || index >= count; });
    if (bag.size() != before)
        Engine::Log::Warning(std::string(LogTag) + " Dropped " + std::to_string(before - bag.size()) +
                             " levels from the shuffled order that are no longer configured.");

    if (bag.size() <= 1) {
        bag.clear();
        for (int32_t index = 0; index < count; ++index)
            bag.push_back(index);
        _randomizeLevels = true;
    } else {
        bag.erase(bag.begin());
    }

    _shuffling = _randomizeLevels;
    while (_randomizeLevels) {
        ShuffleOnce(played);
        co_await Engine::WaitForNextFrame{};
    }
    PickFirstOfBag();
}

void GameManager::ShuffleOnce(int32_t played) {
    // Looked up at every draw rather than held across the routine's frame waits.
    std::vector<int32_t>& shuffled = SavedStats().RandomLevels;
    const int32_t length = static_cast<int32_t>(shuffled.size());
    for (int32_t i = 0; i < length; ++i)
        std::swap(shuffled[i], shuffled[Engine::Random::Range(i, length)]);
    // With fewer than two levels no order can avoid a repeat, so one draw has to do.
    if (length < 2 || shuffled.front() != played)
        _randomizeLevels = false;
}

void GameManager::PickFirstOfBag() {
    const std::vector<int32_t>& result = SavedStats().RandomLevels;
    SavedStats().CurrentGameLevel = result.empty() ? 0 : result.front();
    _pickingLevel = false;
    // The level-end delay is still to run: time enough to draw the picked level's pictures behind it.
    DrawLevelAhead(SavedStats().CurrentGameLevel);
    // Only now is the next level known; a shuffle that ran through at once was saved by its caller.
    if (_shuffling) {
        _shuffling = false;
        Velto::Player::Profile::Instance().SaveLocal();
    }
}

void GameManager::FinishLevelPick() {
    if (!_pickingLevel)
        return;
    StopRoutine(_pickRoutine);
    while (_randomizeLevels)
        ShuffleOnce(_pickPlayed);
    PickFirstOfBag();
}

void GameManager::HapticFeedback(HapticFeedbackType type) {
    // The player's vibration switch; a profile without the sound record vibrates.
    const auto& audio = Velto::Player::Profile::Instance().State().Audio;
    if (audio.has_value() && !audio->UseVibration)
        return;
    _hapticFeedback.Trigger(type);
}

void GameManager::TutorialCompletion() {
    const Velto::Data::GameData& data = Data();
    const Velto::Data::Level* level = data.GetLevelData(_currentGameLevel);
    if (level == nullptr)
        return;
    const std::vector<::TutorialType>& hints = level->TutorialType;
    // Stops a dismissal beyond the last hint, including on a level that has none, before the index
    // is used.
    if (_tutorialSteps < 0 || _tutorialSteps >= static_cast<int32_t>(hints.size())) {
        Engine::Log::Warning(std::string(LogTag) + " Level " + std::to_string(_currentGameLevel) +
                             " has no tutorial hint " + std::to_string(_tutorialSteps) + " to dismiss.");
        return;
    }
    UIManager::Instance().ToggleTutorial(false, hints[_tutorialSteps]);
    // Tested before the step is counted: with 2 hints, the call at step 0 only hides a hint, and
    // the call at step 1 finishes the tutorial.
    if (_tutorialSteps + 1 == static_cast<int32_t>(hints.size())) {
        // When every level has a tutorial the flag is left unset, so SetLevel goes on showing
        // hints. The analytics event is sent in both cases.
        if (!data.TutorialInEveryLevel)
            SavedStats().TutorialComplete = true;
        AnalyticsManager::Instance().TutorialCompleted();
    }
    ++_tutorialSteps;
}

void GameManager::TransitionEvent(TransitionType transitionType) {
    TransitionPopup* popup = PopupComponent<TransitionPopup>(PopupScreenType::Transition);
    if (popup == nullptr)
        return;
    LevelAttempt::Run(*this, popup->SetTransition(transitionType));
    LevelAttempt::AtEnd([word = Engine::Ref<TransitionPopup>(popup)] {
        if (TransitionPopup* live = word.Get())
            live->CancelTransition();
    });
}

void GameManager::Progress(float value) {
    if (ProgressBarPopup* progressBar = PopupComponent<ProgressBarPopup>(PopupScreenType::ProgressBar))
        progressBar->AddProgress(value);
}

void GameManager::LocationProgress(float value, bool show) {
    // With show false the value is dropped, not kept for a later call.
    if (!show)
        return;
    UIManager::Instance().ShowPopup(PopupScreenType::LocationProgressBar);
    if (auto* popup = PopupComponent<LocationProgressBarPopup>(PopupScreenType::LocationProgressBar))
        popup->AddProgress(value);
}

void GameManager::OnApplicationPause(bool paused) {
    if (paused)
        return;
    Engine::Sdk::ISocialSdk& social = Engine::DeviceServices::Current().Social();
    if (social.IsInitialized()) {
        social.ActivateApp();
        return;
    }
    // Activation waits for initialisation to report back. The callback captures nothing and looks
    // the service up again when it runs.
    social.Initialize([] { Engine::DeviceServices::Current().Social().ActivateApp(); });
}
