/*
 * Plays the reward as a chain: the like count runs beside a haptic loop, its completion starts the
 * money routine, and the completion of the money count pays and reveals the button. Tweens write
 * the running values into two members, and the update callbacks turn those into text. Each tween
 * and routine started here is handed to LevelAttempt.
 */
#include "ui/Step3UI.hpp"

#include <optional>
#include <string>

#include "audio/GameSounds.hpp"
#include "core/LevelAttempt.hpp"
#include "currency/CurrencyType.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "platform/Log.hpp"
#include "platform/RandomSource.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"
#include "sdk/AnalyticsManager.hpp"
#include "ui/CurrencyDisplay.hpp"

namespace {

// The coin reward of the level the profile is on, or none (the configuration lookups say why).
std::optional<int32_t> CurrentLevelReward() {
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    int32_t level = Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel;
    // A missing level record ends the lookup here, before its reward type is read.
    const Velto::Data::Level* levelData = data.GetLevelData(level);
    if (levelData == nullptr)
        return std::nullopt;
    return data.GetVictoryReward(levelData->VictoryRewardType);
}

} // namespace

Step3UI::Step3UI(Setup setup)
    : _moneyWonCounter(setup.MoneyWonCounter), _likeCounter(setup.LikeCounter),
      _rewardAnimation(setup.RewardAnimation), _nextDayButton(setup.NextDayButton),
      _restartAnimations(std::move(setup.RestartAnimations)),
      _likesHapticFrequency(setup.LikesHapticFrequency), _likesHapticType(setup.LikesHapticType) {}

// Resets the texts only; the counted values go back to zero where each count starts.
void Step3UI::OnEnable() {
    Engine::SetTextIfLive(_likeCounter, "0");
    Engine::SetTextIfLive(_moneyWonCounter, "+ 0");
    RestartAnimations();
}

void Step3UI::RestartAnimations() {
    for (const Engine::Ref<Engine::TweenAnimation>& animation : _restartAnimations)
        if (Engine::TweenAnimation* tween = animation.Get()) {
            tween->Restart();
            // Taken after Restart, so the tween handed over is the one now playing.
            LevelAttempt::Own(tween->GetTween());
        }
}

void Step3UI::AnimateLikeCounterText() {
    AnalyticsManager::Instance().LevelCompleted();
    LevelAttempt::Run(*this, LikesHaptic());
    // The tween counts from what its getter returns, so this must be zero first; otherwise a
    // second run would start from the last total.
    _likeCurrentValue = 0;
    Engine::SetTextIfLive(_likeCounter, "0");
    int32_t target = Engine::Random::Range(LikesMin, LikesMax);
    LevelAttempt::Own(
        Engine::Tweens::ToInt([this] { return _likeCurrentValue; },
                              [this](int value) { _likeCurrentValue = value; }, target, LikesCountTime)
            .SetTarget(*this)
            .OnUpdate([this] { Engine::SetTextIfLive(_likeCounter, std::to_string(_likeCurrentValue)); })
            .OnComplete([this] {
                // The loop sees this at its next check, up to one beat later, and leaves without
                // another tick.
                _likesHaptic = false;
                LevelAttempt::Run(*this, AnimateMoney());
            }));
}

// Ticks first and waits after, so the first tick comes with the start of the count. At the default
// 0.5 seconds, a 3-second count gets about six.
Engine::Routine Step3UI::LikesHaptic() {
    _likesHaptic = true;
    while (_likesHaptic) {
        GameManager::Instance().HapticFeedback(_likesHapticType);
        // Soft, and no faster than the haptic's own beat, so the count never buzzes.
        Velto::Audio::GameSounds::PlayInUI(Velto::Audio::GameSounds::LikeTick, 0.35f);
        co_await Engine::WaitForSeconds{_likesHapticFrequency};
    }
}

Engine::Routine Step3UI::AnimateMoney() {
    std::optional<int32_t> reward = CurrentLevelReward();
    if (!reward) {
        // Without a reward there is nothing to count or pay; the player can still move on.
        Engine::Log::Error("[STEP 3 UI] The current level has no coin reward; nothing is paid");
        LevelAttempt::Show(_nextDayButton);
        co_return;
    }
    Engine::TweenAnimation* rewardAnimation = _rewardAnimation.Get();
    if (rewardAnimation != nullptr) {
        rewardAnimation->GetGameObject().SetActive(true);
        rewardAnimation->Restart();
        LevelAttempt::Own(rewardAnimation->GetTween());
    }
    co_await Engine::WaitForSeconds{MoneyPause};

    // The animation is resolved again because it may have been destroyed during the pause; a
    // pointer kept from before the wait could dangle. Without a display the count and the payment
    // still go on.
    Engine::Ref<Velto::Currency::CurrencyDisplay> display;
    if (Engine::TweenAnimation* animation = _rewardAnimation.Get())
        display = animation->GetGameObject().GetComponent<Velto::Currency::CurrencyDisplay>();
    _moneyCurrentValue = 0;
    Engine::SetTextIfLive(_moneyWonCounter, "+ 0");
    // A reward of 100 pays between 75 and 124.
    int32_t payout = Engine::Random::Range(*reward - MoneySpreadBelow, *reward + MoneySpreadAbove);
    LevelAttempt::Own(Engine::Tweens::ToInt([this] { return _moneyCurrentValue; },
                                            [this](int value) { _moneyCurrentValue = value; }, payout,
                                            MoneyCountTime)
                          .SetTarget(*this)
                          .OnUpdate([this, display] { AddBills(display.Get()); })
                          .OnComplete([this] { AddMoneyAndEnableDayButton(); }));
}

// The display is given the running total at each step, not the difference from the last one.
void Step3UI::AddBills(Velto::Currency::CurrencyDisplay* currencyDisplay) {
    if (currencyDisplay != nullptr)
        currencyDisplay->Set(Velto::Currency::CurrencyType::Soft, _moneyCurrentValue);
    Engine::SetTextIfLive(_moneyWonCounter, "+ " + std::to_string(_moneyCurrentValue));
}

// Pays the value the count has reached, so the wallet gets the amount the counter shows. As this
// hangs on completion, a count stopped before its end pays nothing.
void Step3UI::AddMoneyAndEnableDayButton() {
    GameManager::Instance().SetCurrency(Velto::Currency::CurrencyType::Soft, _moneyCurrentValue);
    Velto::Audio::GameSounds::PlayInUI(Velto::Audio::GameSounds::Coins, 0.8f);
    LevelAttempt::Show(_nextDayButton);
}
