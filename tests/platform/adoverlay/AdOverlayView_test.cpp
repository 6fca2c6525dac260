/*
 * Drives the ad overlay through a locally simulated ad, from loading and showing it to tapping its
 * controls. The fixture configures the kit and builds the view, the ad's notices are written into
 * a trace, and taps go in as device touches. Simulated frames move the countdown on, so the tests
 * wait no real seconds. What is checked is the overlay's text and visibility, and the order in
 * which click, reward and hidden notices arrive.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/adoverlay/AdOverlayView.hpp"
#include "platform/input/InputService.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/services/LocalPublisherKit.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/UILayout.hpp"

using namespace Engine;
using namespace Engine::Sdk;

namespace {

class AdOverlayViewTest : public EngineTest {
protected:
    AdOverlayViewTest() {
        KitSettings settings;
        settings.AndroidAdUnits = {"int-android", "rew-android", "ban-android"};
        settings.InterstitialSeconds = 1;
        settings.RewardedSeconds = 2;
        settings.Reward = {"Coins", 5};
        // The player closes the ad with the control, as in a window.
        settings.AutoComplete = false;
        Kit = &DeviceServices::Current().ConfigureKit(settings);
        Scene& scene = LoadTestScene("ads", [](Scene&) {});
        View = &AdOverlayView::Create(scene);
        EventSystem::Current();
    }

    void ShowRewarded(std::vector<std::string>& trace) {
        // The ad is loaded and given a frame before it is shown. The callbacks keep a reference to
        // the caller's trace, which must therefore outlive the ad.
        Kit->LoadRewarded({});
        Runner->StepFrame();
        ShowAdRequest request;
        request.Hidden += [&trace](const std::string&) { trace.push_back("hidden"); };
        request.Clicked += [&trace](const std::string&) { trace.push_back("clicked"); };
        request.ReceivedReward +=
            [&trace](const std::string&, const AdReward&) { trace.push_back("reward"); };
        Kit->ShowRewarded(std::move(request), 1);
        Runner->RunFrames(2);
    }

    // A tap at the centre of a control, through the same touch path a player uses.
    void Tap(Button& control) {
        // An assertion that fails here leaves only this helper, and the calling test goes on.
        // Press and release fall in separate frames, so the control sees a finger go down and then
        // lift.
        auto rect = UILayout::ScreenRect(control.GetGameObject());
        ASSERT_TRUE(rect.has_value());
        InputDevice& device = Runtime->Service<InputService>().Device();
        device.Press(0, rect->Center());
        Runner->StepFrame();
        device.Release(0);
        Runner->RunFrames(2);
    }

    LocalPublisherKit* Kit = nullptr;
    AdOverlayView* View = nullptr;
};

TEST_F(AdOverlayViewTest, HiddenAndTransparentToTouchesWhileNoAdIsUp) {
    Runner->StepFrame();
    EXPECT_EQ(View->Group->GetAlpha(), 0.0f);
    EXPECT_FALSE(View->Group->BlocksRaycasts);
    auto rect = UILayout::ScreenRect(View->CloseButton->GetGameObject());
    ASSERT_TRUE(rect.has_value());
    // The close button still has a rectangle while hidden, so a ray through its centre shows that
    // the invisible overlay takes no touches from what lies beneath.
    EXPECT_EQ(EventSystem::Current().Raycast(rect->Center()), nullptr);
}

TEST_F(AdOverlayViewTest, ShowsTheRewardCountdownAndPaysOnlyWhenClosedAfterIt) {
    std::vector<std::string> trace;
    ShowRewarded(trace);
    EXPECT_EQ(View->Group->GetAlpha(), 1.0f);
    EXPECT_EQ(View->Title->GetText(), "Rewarded ad");
    // Two frames of about 0.017 s have passed, so some 1.97 s remain and the text still says 2.
    // The 2.1 s run below then carries the countdown past its end.
    EXPECT_EQ(View->Countdown->GetText(), "Reward in 2 s");
    Runner->RunSeconds(2.1);
    EXPECT_EQ(View->Countdown->GetText(), "Reward earned");
    Tap(*View->CloseButton);
    EXPECT_EQ(trace, (std::vector<std::string>{"reward", "hidden"}));
    EXPECT_EQ(View->Group->GetAlpha(), 0.0f);
}

TEST_F(AdOverlayViewTest, ClosingEarlyForfeitsTheRewardAndTappingTheAdCountsAClick) {
    std::vector<std::string> trace;
    ShowRewarded(trace);
    // The two taps take three frames each, so the close comes roughly 0.13 s into a 2 s countdown
    // and no reward is recorded.
    Tap(*View->AdBody);
    EXPECT_TRUE(Kit->Overlay().IsShowing()) << "a tap on the ad does not close it";
    Tap(*View->CloseButton);
    EXPECT_EQ(trace, (std::vector<std::string>{"clicked", "hidden"}));
    EXPECT_FALSE(Kit->Overlay().IsShowing());
}

TEST_F(AdOverlayViewTest, SaysWhatTheGameWordsIt) {
    AdOverlayWords words;
    words.Slogan = "Brush Up";
    words.RewardedTitle = "Bonus";
    words.RewardedCountdown = "{}s to go";
    words.RewardedDone = "Yours!";
    Scene* scene = Runtime->Scenes().GetActiveScene();
    ASSERT_NE(scene, nullptr);
    // A second view joins the fixture's own in the same scene, and both follow the same ad. The
    // braces in the countdown wording give way to the seconds left, so "{}s to go" reads "2s to
    // go".
    AdOverlayView& worded = AdOverlayView::Create(*scene, words);
    std::vector<std::string> trace;
    ShowRewarded(trace);
    EXPECT_EQ(worded.Title->GetText(), "Bonus");
    EXPECT_EQ(worded.Countdown->GetText(), "2s to go");
    std::vector<Text*> labels;
    // The slogan is looked for among all the text labels beneath the view, so its place in the
    // layout may change freely.
    worded.GetGameObject().GetComponentsInChildren<Text>(labels);
    bool sloganShown = false;
    for (Text* label : labels)
        sloganShown = sloganShown || label->GetText() == "Brush Up";
    EXPECT_TRUE(sloganShown);
    Runner->RunSeconds(2.1);
    EXPECT_EQ(worded.Countdown->GetText(), "Yours!");
}

} // namespace
