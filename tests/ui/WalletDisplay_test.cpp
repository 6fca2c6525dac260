/*
 * Checks the wallet label by driving it through headless frames and reading the text a player
 * would see. A test builds a display with MakeDisplay, changes a balance through a WalletState or
 * raises a currency event directly, then steps the Runner and compares the label. The wallet and
 * the display are never handed to each other: changes travel through the static CurrencyEvents,
 * while enabling and loading read the balance held by the player's profile. Most waits last 0.6 s
 * because a count takes half a second.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "currency/CurrencyEvents.hpp"
#include "currency/WalletState.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Scene.hpp"
#include "platform/Time.hpp"
#include "player/PlayerEvents.hpp"
#include "player/Profile.hpp"
#include "ui/WalletDisplay.hpp"

using Velto::Currency::CurrencyDisplay;
using Velto::Currency::CurrencyEvents;
using Velto::Currency::CurrencyType;
using Velto::Currency::WalletDisplay;
using Velto::Currency::WalletState;

namespace {

class WalletDisplayTest : public EngineTest {
protected:
    // Builds the display in a scene named after it, so a test can hold a soft and a hard one
    // together. The label is left at 7, which matches none of the balances used below, so an
    // untouched label is easy to recognise.
    WalletDisplay& MakeDisplay(CurrencyType type, const std::string& name) {
        WalletDisplay* display = nullptr;
        LoadTestScene("hud-" + name, [&](Engine::Scene& scene) {
            Engine::GameObject& root = scene.CreateObject(name, Engine::TransformKind::Rect);
            Engine::Text& amount =
                root.CreateChild("Amount", Engine::TransformKind::Rect).AddComponent<Engine::Text>();
            Engine::Image& icon =
                root.CreateChild("Icon", Engine::TransformKind::Rect).AddComponent<Engine::Image>();
            // The pointer set here is dereferenced as soon as LoadTestScene returns, so the
            // callback has to run before that.
            display = &root.AddComponent<WalletDisplay>(CurrencyDisplay::Setup{amount, icon}, type);
        });
        // What the HUD shows before any change arrives.
        display->Set(type, 7);
        return *display;
    }
    static std::string Shown(WalletDisplay& display) {
        return display.GetGameObject().FindChild("Amount")->GetComponent<Engine::Text>()->GetText();
    }
    // std::stoi stops at the first character that is not a digit, so this relies on labels without
    // separators: "1,100" would read as 1.
    static int ShownNumber(WalletDisplay& display) { return std::stoi(Shown(display)); }

    // The label after every frame, for about the given seconds of real time.
    std::vector<int> Follow(WalletDisplay& display, double seconds) {
        std::vector<int> shown;
        // The cast drops a partial frame. For 0.6 s that leaves about 36 entries, enough for the
        // highest fixed index used, 30.
        const auto frames = static_cast<int>(seconds / Engine::HeadlessRunner::FrameSeconds);
        for (int i = 0; i < frames; ++i) {
            Runner->StepFrame();
            shown.push_back(ShownNumber(display));
        }
        return shown;
    }

    // The wallet the game pays into: a soft balance of 100.
    WalletState Wallet() {
        WalletState wallet;
        // SyncBalance puts the balance in place without an event, so the first thing a display
        // hears from this wallet is the test's own Add or Spend.
        wallet.SyncBalance(CurrencyType::Soft, 100);
        wallet.SyncBalance(CurrencyType::Hard, 5);
        return wallet;
    }
};

TEST_F(WalletDisplayTest, SoftGainCountsUpOverHalfASecondOfRealTimeEasingInAndOut) {
    WalletDisplay& soft = MakeDisplay(CurrencyType::Soft, "soft");
    WalletDisplay& hard = MakeDisplay(CurrencyType::Hard, "hard");
    Runner->StepFrame();
    // Game time nearly stopped: the count still runs on real time.
    Engine::Time::SetTimeScale(0.1f);

    WalletState wallet = Wallet();
    wallet.Add(CurrencyType::Soft, 50);
    // The label goes from 7 straight to 100, so the count starts at the balance before the gain
    // and not at the number last shown.
    EXPECT_EQ(Shown(soft), "100") << "the count starts in the same step";

    // shown[i] is the label i + 1 frames (of 1/60 s) after the gain.
    const std::vector<int> shown = Follow(soft, 0.6);
    // Entry 14 is 15 frames after the gain, 0.25 s, where half of the 50 has been added: 125, give
    // or take one for rounding.
    EXPECT_NEAR(shown[14], 125, 1) << "half-way in time is half-way in value";
    EXPECT_LT(shown[26], 150) << "still counting just before half a second";
    // Entry 30 is 31 frames in, about 0.517 s, one frame beyond the exact end, so small rounding
    // in the summed frame times does not matter.
    EXPECT_EQ(shown[30], 150) << "ends on the new balance once half a second has passed";
    EXPECT_EQ(shown.back(), 150);
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_LE(shown[i - 1], shown[i]) << "frame " << i;
    // Eases in and out: the first and the last tenth of the time each move much less than the middle one.
    const int middle = shown[16] - shown[13];
    // The spans compared are three frames long, a tenth of the count. A linear count would move
    // about 5 in each, and 5 is not below 5 / 2, so these two checks fail without easing.
    EXPECT_LT(shown[2] - 100, middle / 2);
    EXPECT_LT(shown[29] - shown[26], middle / 2);

    EXPECT_EQ(Shown(hard), "7") << "a soft gain is not the hard display's business";
}

TEST_F(WalletDisplayTest, FollowsGainsAndSpendsOfItsOwnCurrencyOnly) {
    WalletDisplay& hard = MakeDisplay(CurrencyType::Hard, "hard");
    Runner->StepFrame();
    struct Case {
        const char* Name;
        bool Gain;
        CurrencyType Type;
        int32_t From, To;
        const char* Expected;
    };
    // The cases share one display and run in order: the last two expect the 12 left by "own
    // spend", so moving or removing a case changes what the others should expect.
    const Case cases[] = {
        {"own gain", true, CurrencyType::Hard, 5, 20, "20"},
        {"own spend", false, CurrencyType::Hard, 20, 12, "12"},
        {"soft gain", true, CurrencyType::Soft, 100, 300, "12"},
        {"special spend", false, CurrencyType::Special, 9, 1, "12"},
    };
    for (const Case& c : cases) {
        if (c.Gain)
            CurrencyEvents::TriggerOnCurrencyGain(c.Type, c.From, c.To);
        else
            CurrencyEvents::TriggerOnCurrencySpend(c.Type, c.From, c.To);
        // Outlasts the half-second count, so the label has settled before it is read and the next
        // case starts from rest.
        Runner->RunSeconds(0.6);
        EXPECT_EQ(Shown(hard), c.Expected) << c.Name;
    }
}

TEST_F(WalletDisplayTest, ListensOnlyWhileEnabledAndShowsTheSavedBalanceWhenEnabledOrLoaded) {
    WalletDisplay& soft = MakeDisplay(CurrencyType::Soft, "soft");
    Runner->StepFrame();
    EXPECT_TRUE(Velto::Player::Profile::Exists()) << "enabling a display brings the profile up";

    // A reference to the profile's own wallet, not a copy, because enabling a display reads the
    // balance from there.
    WalletState& wallet = Velto::Player::Profile::Instance().State().WalletState;
    wallet.SyncBalance(CurrencyType::Soft, 100);
    soft.SetEnabled(false);
    wallet.Add(CurrencyType::Soft, 50);
    Runner->RunSeconds(0.6);
    EXPECT_EQ(Shown(soft), "7") << "a disabled display hears nothing";

    soft.SetEnabled(true);
    EXPECT_EQ(Shown(soft), "150") << "enabled again, it shows the balance at once, without a count";
    // Runs past the length of a count to show that no late animation moves the label off 150.
    Runner->RunSeconds(0.6);
    EXPECT_EQ(Shown(soft), "150");

    // A balance put in place without an event (a profile loaded) shows once the profile says it is loaded.
    wallet.SyncBalance(CurrencyType::Soft, 40);
    Velto::Player::PlayerEvents::TriggerOnInitComplete();
    EXPECT_EQ(Shown(soft), "40");

    // Shows that the display hears events again after being disabled and enabled: 40 + 10 counts
    // to 50.
    wallet.Add(CurrencyType::Soft, 10);
    Runner->RunSeconds(0.6);
    EXPECT_EQ(Shown(soft), "50");
}

TEST_F(WalletDisplayTest, DisablingStopsACountWhereItIsAndEnablingShowsTheBalance) {
    WalletDisplay& soft = MakeDisplay(CurrencyType::Soft, "soft");
    Runner->StepFrame();
    WalletState& wallet = Velto::Player::Profile::Instance().State().WalletState;
    wallet.SyncBalance(CurrencyType::Soft, 100);
    wallet.Add(CurrencyType::Soft, 1000);
    // 0.2 s is 12 of the count's 30 frames, so the label stands strictly between 100 and 1100. The
    // asserts below end the test otherwise, since a finished count could not show that disabling
    // stops one.
    Runner->RunSeconds(0.2);
    const int stopped = ShownNumber(soft);
    ASSERT_GT(stopped, 100);
    ASSERT_LT(stopped, 1100);

    soft.SetEnabled(false);
    Runner->RunSeconds(1.0);
    EXPECT_EQ(ShownNumber(soft), stopped);
    soft.SetEnabled(true);
    EXPECT_EQ(ShownNumber(soft), 1100) << "the stopped count does not resume; the balance shows at once";
    Runner->RunSeconds(1.0);
    EXPECT_EQ(ShownNumber(soft), 1100);
}

TEST_F(WalletDisplayTest, QuickChangesEndOnTheLatestBalance) {
    WalletDisplay& soft = MakeDisplay(CurrencyType::Soft, "soft");
    Runner->StepFrame();
    WalletState wallet = Wallet();
    wallet.Add(CurrencyType::Soft, 400);
    // Five frames are about 0.08 s, so each change arrives while the previous count is still
    // running. The balance goes 100, 500, 300, 350, and only the last may remain on the label.
    Runner->RunFrames(5);
    wallet.Spend({std::nullopt, CurrencyType::Soft, 200});
    Runner->RunFrames(5);
    wallet.Add(CurrencyType::Soft, 50);
    Runner->RunSeconds(0.6);
    EXPECT_EQ(Shown(soft), "350");
}

TEST_F(WalletDisplayTest, GoneDisplaysHearNothingAndCopiesListenOnTheirOwn) {
    WalletDisplay& soft = MakeDisplay(CurrencyType::Soft, "soft");
    Engine::GameObject& copy = Engine::Instantiate(soft.GetGameObject());
    Runner->StepFrame();
    WalletDisplay& copied = *copy.GetComponent<WalletDisplay>();
    CurrencyEvents::TriggerOnCurrencyGain(CurrencyType::Soft, 0, 1);
    Runner->RunSeconds(0.6);
    EXPECT_EQ(Shown(soft), "1") << "the copy's start left the original listening";
    EXPECT_EQ(Shown(copied), "1");

    // The original leaving must not take the copy's subscriptions with it.
    Engine::Destroy(&soft.GetGameObject());
    Runner->StepFrame();
    CurrencyEvents::TriggerOnCurrencyGain(CurrencyType::Soft, 1, 2);
    Runner->RunSeconds(0.6);
    EXPECT_EQ(Shown(copied), "2");

    Engine::DestroyImmediate(&copy);
    // No label is left to read here. The event and the frames after it only have to run through
    // with both displays destroyed.
    CurrencyEvents::TriggerOnCurrencyGain(CurrencyType::Soft, 2, 3);
    Runner->RunSeconds(0.6);
}

} // namespace
