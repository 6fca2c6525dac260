// The Victory menu: counts the level's coin reward up and pays it, offers a multiplied reward (free the
// first time, then through a rewarded ad) and, after a pause, the continue button.
#pragma once

#include <cstdint>

#include "platform/GameObject.hpp"
#include "platform/Ref.hpp"
#include "ui/MenuScreen.hpp"

namespace Engine {
class Image;
class Text;
} // namespace Engine

class WinScreen : public Velto::UI::MenuScreen {
public:
    // Scene data.
    struct Setup {
        float CoinAddDelay = 0.5f; // seconds of real time the count-up takes
        Engine::Ref<Engine::Text> RewardedLevelCoins;
        Engine::Ref<Engine::GameObject> ContinueButton;
        Engine::Ref<Engine::Text> MultiplierValue;
        float ContinueButtonDelay = 1.5f; // seconds of game time after the payment
        Engine::Ref<Engine::GameObject> MultiplyButton;
        Engine::Ref<Engine::Image> MultiplyIcon;
    };

    WinScreen();
    explicit WinScreen(Setup setup);

    void OnWillShow() override;
    // Counts the level reward (reward false: 0 to R; true: R to R x multiplier) and pays what was counted
    // on top of what the player already had. The plain run then offers the continue button.
    Engine::Routine AddCoins(bool reward);
    // Shows or hides the continue button; hiding it also brings the multiply button back.
    void ToggleNextLevelButton(bool active);
    // The multiply button: free once per profile, afterwards through a rewarded ad.
    void ShowRewardAd();
    void DisplayRewardAd(bool isItCoins);
    void ClaimRewardForFree();
    void ReplaceMultiplicationIcon(bool setFree);

    int32_t GetMultiplier() const { return _multiplier; }

    void Start() override;

private:
    float _coinAddDelay = 0.5f;
    Engine::Ref<Engine::Text> _rewardedLevelCoins;
    Engine::Ref<Engine::GameObject> _continueButton;
    Engine::Ref<Engine::Text> _multiplierValue;
    float _continueButtonDelay = 1.5f;
    Engine::Ref<Engine::GameObject> _multiplyButton;
    int32_t _multiplier = 0;
    Engine::Ref<Engine::Image> _multiplyIcon;
};
