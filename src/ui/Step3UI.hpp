// The step-three panel: likes race up with light haptics, then the money reward counts up into a currency
// display, is paid into the wallet and the next-day button appears.
#pragma once

#include <cstdint>
#include <vector>

#include "haptics/HapticFeedbackType.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Text;
class TweenAnimation;
} // namespace Engine
namespace Velto::Currency {
class CurrencyDisplay;
}

class Step3UI : public Engine::MonoBehaviour {
public:
    // The like target is drawn from [LikesMin, LikesMax).
    static constexpr int32_t LikesMin = 2000;
    static constexpr int32_t LikesMax = 4000;
    // Seconds of scaled game time.
    static constexpr float LikesCountTime = 3.0f;
    static constexpr float MoneyPause = 0.5f;
    static constexpr float MoneyCountTime = 1.0f;
    // The payout is drawn from [reward - MoneySpreadBelow, reward + MoneySpreadAbove).
    static constexpr int32_t MoneySpreadBelow = 25;
    static constexpr int32_t MoneySpreadAbove = 25;

    // Scene data.
    struct Setup {
        Engine::Ref<Engine::Text> MoneyWonCounter;
        Engine::Ref<Engine::Text> LikeCounter;
        // Its object also carries the currency display the bills fly into.
        Engine::Ref<Engine::TweenAnimation> RewardAnimation;
        Engine::Ref<Engine::GameObject> NextDayButton;
        std::vector<Engine::Ref<Engine::TweenAnimation>> RestartAnimations;
        float LikesHapticFrequency = 0.5f; // seconds of game time between like haptics
        HapticFeedbackType LikesHapticType = HapticFeedbackType::ImpactLight;
    };

    Step3UI() = default;
    explicit Step3UI(Setup setup);

    // Reports the level completed, then counts likes (with haptics), then money, pays it and shows the
    // next-day button. Each call runs the sequence once.
    void AnimateLikeCounterText();
    // Every panel tween from its start, in list order.
    void RestartAnimations();

    // Each enable resets both counters and replays the panel tweens; it starts no count.
    void OnEnable() override;

    int32_t GetLikeCurrentValue() const { return _likeCurrentValue; }
    int32_t GetMoneyCurrentValue() const { return _moneyCurrentValue; }
    bool GetLikesHapticStatus() const { return _likesHaptic; }

private:
    Engine::Routine LikesHaptic();
    Engine::Routine AnimateMoney();
    void AddBills(Velto::Currency::CurrencyDisplay* currencyDisplay);
    void AddMoneyAndEnableDayButton();

    Engine::Ref<Engine::Text> _moneyWonCounter;
    Engine::Ref<Engine::Text> _likeCounter;
    Engine::Ref<Engine::TweenAnimation> _rewardAnimation;
    Engine::Ref<Engine::GameObject> _nextDayButton;
    std::vector<Engine::Ref<Engine::TweenAnimation>> _restartAnimations;
    float _likesHapticFrequency = 0.5f;
    HapticFeedbackType _likesHapticType = HapticFeedbackType::ImpactLight;
    int32_t _likeCurrentValue = 0;
    int32_t _moneyCurrentValue = 0;
    // The like haptic loop keeps running while set.
    bool _likesHaptic = false;
};
