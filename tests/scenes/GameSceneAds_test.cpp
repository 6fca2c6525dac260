#include <gtest/gtest.h>

#include <string>

#include "PelloGameFixture.hpp"
#include "platform/Objects.hpp"
#include "platform/adoverlay/AdOverlayView.hpp"
#include "platform/services/LocalPublisherKit.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "player/Profile.hpp"
#include "ui/MenuScreenType.hpp"
#include "ui/UIManager.hpp"

namespace {

// The shipped game's ads: the installation hands the local kit the build's ad units, so the win screen's
// interstitial and the rewarded multiply are shown as the full-screen overlay and end by themselves.
class GameSceneAdsTest : public PelloGameTest {
protected:
    Engine::Sdk::LocalPublisherKit& Kit() {
        auto* kit = dynamic_cast<Engine::Sdk::LocalPublisherKit*>(&Engine::DeviceServices::Current().Kit());
        EXPECT_NE(kit, nullptr);
        return *kit;
    }
    // Frames until the overlay shows an ad of that format, or false after the given seconds.
    bool RunUntilAdShows(Engine::Sdk::AdFormat format, double seconds) {
        const Engine::Sdk::AdOverlay& overlay = Kit().Overlay();
        return Runner->RunUntil([&] { return overlay.IsShowing() && overlay.Format() == format; },
                                static_cast<int>(seconds * 60));
    }
    bool RunUntilAdEnds(double seconds) {
        const Engine::Sdk::AdOverlay& overlay = Kit().Overlay();
        return Runner->RunUntil([&] { return !overlay.IsShowing(); }, static_cast<int>(seconds * 60));
    }
    // The overlay's view is up and takes every touch.
    static bool OverlayViewTakesTouches() {
        auto* view = Engine::FindFirstObjectOfType<Engine::AdOverlayView>();
        const Engine::CanvasGroup* group = view != nullptr ? view->Group.Get() : nullptr;
        return group != nullptr && group->GetAlpha() == 1.0f && group->BlocksRaycasts;
    }
    static int32_t Soft() {
        for (const auto& state : Velto::Player::Profile::Instance().State().WalletState.Currencies)
            if (state.Type == Velto::Currency::CurrencyType::Soft)
                return state.Amount;
        return 0;
    }
};

TEST_F(GameSceneAdsTest, FromTheThirdWonLevelTheWinScreenShowsAnInterstitialAndTheMultiplyARewardedAd) {
    ASSERT_TRUE(RunUntilGameBegins());
    EXPECT_EQ(Kit().InterstitialAdUnitId(), "local-android-interstitial");
    const Engine::Sdk::KitSettings& settings = Kit().Settings();
    Velto::UI::UIManager& ui = Velto::UI::UIManager::Instance();

    // Three levels won through the level end the continue button calls, each set up anew.
    for (int won = 1; won <= 3; ++won) {
        ui.CallLevelEnd();
        ASSERT_TRUE(Runner->RunUntil([&] { return SocialEvents("Level Started") == won + 1; }, 60 * 10));
    }
    EXPECT_FALSE(Kit().Overlay().IsShowing());

    ui.ShowMenu(Velto::UI::MenuScreenType::Victory);
    ASSERT_TRUE(RunUntilAdShows(Engine::Sdk::AdFormat::Interstitial, 1.0));
    EXPECT_EQ(Kit().Overlay().AdUnitId(), "local-android-interstitial");
    Runner->StepFrame();
    EXPECT_TRUE(OverlayViewTakesTouches());
    ASSERT_TRUE(RunUntilAdEnds(settings.InterstitialSeconds + 1.0));
    Runner->StepFrame();
    EXPECT_FALSE(OverlayViewTakesTouches());

    // The free multiply is spent, so the multiply opens a rewarded ad whose reward pays the multiplied
    // coins.
    const std::vector<std::string> proceed{"WinScreen", "Card", "ContinueButton"};
    ASSERT_TRUE(Runner->RunUntil(
        [&] {
            Engine::GameObject* button = FindInGame(proceed);
            return button != nullptr && button->IsActiveInHierarchy();
        },
        60 * 10));
    Velto::Player::Profile::Instance().State().Stats.ClaimedFreeCoins = true;
    const int32_t before = Soft();
    FindInGame({"WinScreen", "Card", "MultiplyButton"})->GetComponent<Engine::Button>()->OnClick.Invoke();
    ASSERT_TRUE(RunUntilAdShows(Engine::Sdk::AdFormat::Rewarded, 1.0));
    Runner->StepFrame();
    EXPECT_TRUE(OverlayViewTakesTouches());
    EXPECT_EQ(
        Logs.Count(Engine::LogLevel::Info, "Displayed Rewarded Ad :: Ad Unit ID = local-android-rewarded"),
        1);
    ASSERT_TRUE(RunUntilAdEnds(settings.RewardedSeconds + 1.0));
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Info, "Received Reward :: Reward= "), 1);
    ASSERT_TRUE(Runner->RunUntil([&] { return Soft() > before; }, 60 * 5)) << "the multiplied coins are paid";
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning, "Failed To Display"), 0);
    ExpectNoErrors();
}

} // namespace
