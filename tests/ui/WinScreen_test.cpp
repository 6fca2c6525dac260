/*
 * Plays out the reward of a win: the label counts up to 50 coins on real time, the wallet is paid
 * when the count ends, and a continue button follows after a delay in game time. A multiply
 * request raises the payment to the multiplied total, free the first time and through a rewarded
 * ad afterwards. Tests show the Victory menu through the UI manager, call the win screen directly
 * for the multiply step, and then compare wallet, label, buttons and recorded ad calls.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFlowFixture.hpp"
#include "platform/Time.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Image.hpp"
#include "ui/WinScreen.hpp"

using Engine::GameObject;
using Engine::Ref;
using Engine::Sdk::AdOutcome;
using Velto::Currency::CurrencyType;
using Velto::UI::MenuScreenType;
using Velto::UI::UIManager;

namespace {

// A level flow whose levels pay 50 coins, multiplied by three, and the Victory menu with the win screen.
class WinScreenTest : public GameFlowTest {
protected:
    static constexpr int32_t Reward = 50;

    WinScreenTest() { Prepare(3); }

    void Prepare(int32_t multiplier) {
        // The edited data is installed before the scene is built, so the win screen finds this
        // multiplier and these icons from its first use.
        Velto::Data::GameData data = EditConfig();
        data.VictoryReward.emplace();
        // Wins here pay the Small row; a payment taken from the Big one would show as 400.
        data.VictoryReward->Rewards = {{::VictoryRewardType::Small, Reward}, {::VictoryRewardType::Big, 400}};
        data.RewardMultiplierValue = multiplier;
        Engine::AssetRegistry& registry = Runtime->Service<Engine::AssetRegistry>();
        data.FreeIcon = registry.Add(Engine::PictureAsset{"icon_free", "icon", 32, 32});
        data.MultiplyIcon = registry.Add(Engine::PictureAsset{"icon_ad", "icon", 32, 32});
        Velto::Data::DataManager::Instance().SetData(std::move(data));
        LoadTestScene("win", [this](Engine::Scene& scene) {
            GameObject& victory = scene.CreateObject("Victory", Engine::TransformKind::Rect);
            victory.AddComponent<Engine::Canvas>();
            victory.AddComponent<Engine::CanvasGroup>();
            auto child = [&victory](const char* name) -> GameObject& {
                return victory.CreateChild(name, Engine::TransformKind::Rect);
            };
            Setup.RewardedLevelCoins = child("Coins").AddComponent<Engine::Text>();
            Setup.MultiplierValue = child("Multiplier").AddComponent<Engine::Text>();
            GameObject& continueButton = child("Continue");
            continueButton.SetActive(false);
            Setup.ContinueButton = continueButton;
            GameObject& multiply = child("Multiply");
            Setup.MultiplyButton = multiply;
            Setup.MultiplyIcon = multiply.AddComponent<Engine::Image>();
            Screen = &victory.AddComponent<WinScreen>(Setup);
        });
        Runner->StepFrame();
        AdsManager::Instance().SetMinLevelToShowIntAds(0);
        BeginGame();
    }

    // GetOrCreate makes an entry of 0 when there is none, so the balance can be read before the
    // first payment.
    int32_t Soft() { return Wallet().GetOrCreate(CurrencyType::Soft, 0).Amount; }
    std::string Coins() const { return Setup.RewardedLevelCoins->GetText(); }
    bool ContinueShown() const { return Setup.ContinueButton->IsActiveSelf(); }
    bool MultiplyShown() const { return Setup.MultiplyButton->IsActiveSelf(); }
    int Shows(const char* format) const {
        int shown = 0;
        for (const auto& call : Kit->Recorder.Calls())
            shown += call.Call == "show" && call.Name == format;
        return shown;
    }
    // Every coin text shown while the count runs for the given seconds of real time.
    std::vector<int> Count(double seconds) {
        std::vector<int> shown;
        for (int frame = 0; frame < static_cast<int>(seconds * 60.0); ++frame) {
            // Read before the frame is stepped, so the first entry is the label as ShowMenu left
            // it and the state after the last frame is not included.
            shown.push_back(std::stoi(Coins()));
            Runner->StepFrame();
        }
        return shown;
    }
    // The plain run of a win: the count, the payment and the continue button.
    void ShowAndFinish() {
        UIManager::Instance().ShowMenu(MenuScreenType::Victory);
        // The count takes about 0.5 s and the delay 1.5 s, so continue is due near 2.0 s at normal
        // game speed.
        Runner->RunSeconds(2.2);
    }

    WinScreen::Setup Setup;
    WinScreen* Screen = nullptr;
};

TEST_F(WinScreenTest, ShowingCountsTheRewardOnRealTimePaysItAndOffersContinueAfterTheDelayInGameTime) {
    EXPECT_EQ(Setup.MultiplierValue->GetText(), "x3");
    const int32_t before = Soft();
    Engine::Time::SetTimeScale(0.5f);
    UIManager::Instance().ShowMenu(MenuScreenType::Victory);
    std::vector<int> counted = Count(0.45);
    EXPECT_EQ(counted.front(), 0);
    for (size_t i = 1; i < counted.size(); ++i)
        EXPECT_GE(counted[i], counted[i - 1]);
    // Floored, so never the final amount before the end.
    EXPECT_LT(counted.back(), Reward);
    EXPECT_EQ(Soft(), before);

    // Count has used 0.45 s, so this reaches 0.55 s, past the end of the count at about 0.5 s. At
    // half speed the continue button is due near 3.5 s, and the next two runs stop on either side
    // of it, at 3.35 s and 3.65 s.
    Runner->RunSeconds(0.1);
    EXPECT_EQ(Coins(), "50");
    EXPECT_EQ(Soft(), before + Reward);
    // 1.5 s of game time at half speed: three seconds of real time.
    Runner->RunSeconds(2.8);
    EXPECT_FALSE(ContinueShown());
    Runner->RunSeconds(0.3);
    EXPECT_TRUE(ContinueShown());
    EXPECT_TRUE(MultiplyShown());
    EXPECT_EQ(Soft(), before + Reward);
}

TEST_F(WinScreenTest, ShowingAsksForAnInterstitialWhenTheConfigurationAllowsThem) {
    for (bool allowed : {false, true}) {
        Velto::Data::GameData data = EditConfig();
        data.ShowInterstitialAds = allowed;
        Velto::Data::DataManager::Instance().SetData(std::move(data));
        const int before = Shows("interstitial");
        ShowAndFinish();
        EXPECT_EQ(Shows("interstitial"), before + (allowed ? 1 : 0)) << allowed;
        // Victory must stop being current, since showing the current menu again does nothing and
        // the second pass would then ask for no ad.
        UIManager::Instance().HideMenu(MenuScreenType::Victory);
        Runner->RunSeconds(0.2);
    }
}

TEST_F(WinScreenTest, FirstMultiplyIsFreeAndLaterOnesGoThroughARewardedAd) {
    ShowAndFinish();
    // Taken after the plain 50 has been paid. Multiplying by three adds the remaining 2 x 50 =
    // 100, so the label ends on 150.
    const int32_t afterPlain = Soft();

    Screen->ShowRewardAd();
    EXPECT_TRUE(SavedStats().ClaimedFreeCoins);
    EXPECT_TRUE(UIManager::Instance().GetWatchedRewardAdStatus());
    EXPECT_FALSE(MultiplyShown());
    Runner->RunSeconds(0.6);
    EXPECT_EQ(Coins(), "150");
    EXPECT_EQ(Soft(), afterPlain + 2 * Reward);
    EXPECT_EQ(Shows("rewarded"), 0);
    EXPECT_TRUE(ContinueShown());

    // The next win: the multiply button is back and now opens an ad; it pays only when the ad rewards.
    UIManager::Instance().LevelEnd(true);
    EXPECT_FALSE(UIManager::Instance().GetWatchedRewardAdStatus());
    Runner->RunSeconds(0.2);
    ShowAndFinish();
    const int32_t afterSecondPlain = Soft();
    // Reward comes last because it takes the multiply button away. The two outcomes before it pay
    // nothing and keep the button for another try, yet still count as shows, hence the 3 below.
    for (AdOutcome outcome : {AdOutcome::Closed, AdOutcome::FailedToDisplay, AdOutcome::Reward}) {
        Screen->ShowRewardAd();
        ASSERT_TRUE(Kit->CompleteShow(outcome));
        Runner->RunSeconds(0.6);
        if (outcome != AdOutcome::Reward) {
            EXPECT_EQ(Soft(), afterSecondPlain) << NameOf(outcome);
            EXPECT_TRUE(MultiplyShown()) << NameOf(outcome);
        }
    }
    EXPECT_EQ(Shows("rewarded"), 3);
    EXPECT_EQ(Soft(), afterSecondPlain + 2 * Reward);
    EXPECT_EQ(Coins(), "150");
    EXPECT_FALSE(MultiplyShown());
    EXPECT_TRUE(UIManager::Instance().GetWatchedRewardAdStatus());
}

TEST_F(WinScreenTest, MultiplyDuringTheFirstCountStillPaysTheMultipliedTotalOnce) {
    const int32_t before = Soft();
    UIManager::Instance().ShowMenu(MenuScreenType::Victory);
    Runner->RunSeconds(0.2);
    // At 0.2 s the plain count is still running. What is paid must come to 150 in total, with the
    // plain 50 neither lost nor added twice.
    Screen->ShowRewardAd();
    Runner->RunSeconds(0.6);
    EXPECT_EQ(Soft(), before + 3 * Reward);
    EXPECT_EQ(Coins(), "150");
    // The continue button follows the plain run, 1.5 s after its payment.
    EXPECT_FALSE(ContinueShown());
    // Moves from 0.8 s to 2.3 s after showing, past the 2.0 s at which the button is due.
    Runner->RunSeconds(1.5);
    EXPECT_TRUE(ContinueShown());
}

TEST_F(WinScreenTest, IconsComeFromTheConfiguration) {
    Screen->ReplaceMultiplicationIcon(true);
    EXPECT_EQ(Setup.MultiplyIcon->SpriteName, "icon_free");
    Screen->ReplaceMultiplicationIcon(false);
    EXPECT_EQ(Setup.MultiplyIcon->SpriteName, "icon_ad");
}

// The base constructor has already prepared a screen with a multiplier of three. Preparing again
// after StartRun replaces Setup and Screen, so the test works on the screen built with a
// multiplier of one.
class WinScreenOnceTest : public WinScreenTest {
protected:
    WinScreenOnceTest() {
        StartRun();
        Prepare(1);
    }
};

TEST_F(WinScreenOnceTest, MultiplierOfOnePaysNothingExtra) {
    ShowAndFinish();
    const int32_t afterPlain = Soft();
    Screen->ShowRewardAd();
    Runner->RunSeconds(0.6);
    // The extra is (1 - 1) x 50 = 0, so neither the wallet nor the label moves.
    EXPECT_EQ(Soft(), afterPlain);
    EXPECT_EQ(Coins(), "50");
}

} // namespace
