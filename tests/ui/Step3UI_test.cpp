/*
 * Plays the end-of-level panel through its timed sequence and compares labels, haptics and wallet
 * at chosen moments. The sequence is a 3 s count of likes, a 0.5 s pause in which the reward
 * appears, and a 1 s count of money that ends in the payout. Prepare installs a configuration with
 * the wanted reward, builds the panel and begins the game; a test then enables the panel and calls
 * AnimateLikeCounterText. Enabling resets the panel, while that call starts the count, so the two
 * are tested apart.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <string>

#include "GameFlowFixture.hpp"
#include "platform/services/LocalJavaBridge.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "ui/CurrencyDisplay.hpp"
#include "ui/Step3UI.hpp"

using Engine::GameObject;
using Velto::Currency::CurrencyType;

namespace {

// The step-three panel of a level flow whose levels pay the given coin reward: like and money labels,
// the reward object with its tween and the coin display the bills fly into, the next-day button and a
// panel tween replayed on every enable.
class Step3UITest : public GameFlowTest {
protected:
    static constexpr Engine::Vector3 PanelEnd{0.0f, 300.0f, 0.0f};

    // The member initializers have already run when this body executes, so Prepare can fill the
    // references and pointers without their being reset afterwards.
    Step3UITest() { Prepare(100); }

    void Prepare(int32_t reward) {
        Velto::Data::GameData data = EditConfig();
        data.VictoryReward.emplace();
        data.VictoryReward->Rewards = {{::VictoryRewardType::Small, reward}};
        Velto::Data::DataManager::Instance().SetData(std::move(data));
        LoadTestScene("step3", [this](Engine::Scene& scene) {
            GameObject& panel = scene.CreateObject("Step3", Engine::TransformKind::Rect);
            // Switched off before the children and Step3UI are added, so that the enabling which
            // resets the panel happens when a test asks for it.
            panel.SetActive(false);
            auto child = [&panel](const char* name) -> GameObject& {
                return panel.CreateChild(name, Engine::TransformKind::Rect);
            };
            Step3UI::Setup setup;
            setup.LikeCounter = child("Likes").AddComponent<Engine::Text>();
            setup.MoneyWonCounter = child("Money").AddComponent<Engine::Text>();
            GameObject& rewardObject = child("Reward");
            // Starts hidden, like the next-day button below, so that the tests can see the
            // sequence itself bring both up.
            rewardObject.SetActive(false);
            DisplayLabel =
                rewardObject.CreateChild("Amount", Engine::TransformKind::Rect).AddComponent<Engine::Text>();
            rewardObject.AddComponent<Velto::Currency::CurrencyDisplay>(
                Velto::Currency::CurrencyDisplay::Setup{DisplayLabel.Get()});
            setup.RewardAnimation = rewardObject.AddComponent<Engine::TweenAnimation>();
            GameObject& nextDay = child("NextDay");
            nextDay.SetActive(false);
            setup.NextDayButton = nextDay;
            GameObject& card = child("Card");
            Engine::TweenAnimation& cardTween = card.AddComponent<Engine::TweenAnimation>();
            Engine::TweenAnimationSetup rise;
            rise.EndValue = PanelEnd;
            rise.Duration = 0.5f;
            // The card must not move by itself: the tests look for movement caused by the panel
            // replaying this tween.
            rise.AutoPlay = false;
            cardTween.Setup(rise);
            setup.RestartAnimations = {cardTween};
            // The copy keeps references to the same objects as the panel's own setup, which is how
            // the tests reach its labels and buttons.
            Setup = setup;
            Panel = panel;
            Ui = &panel.AddComponent<Step3UI>(setup);
        });
        Runner->StepFrame();
        BeginGame();
    }

    Engine::LocalJavaBridge& Bridge() {
        return static_cast<Engine::LocalJavaBridge&>(Services().JavaBridge());
    }
    int LightHaptics() {
        const auto& sent = Bridge().Vibrations();
        // Light haptics are told from other vibrations by their length of 30.
        return static_cast<int>(std::count(sent.begin(), sent.end(), 30));
    }
    int32_t Soft() { return Wallet().GetOrCreate(CurrencyType::Soft, 0).Amount; }
    std::string Likes() const { return Setup.LikeCounter->GetText(); }
    std::string Money() const { return Setup.MoneyWonCounter->GetText(); }
    // Enables the panel and runs the whole sequence: 3 s of likes, the 0.5 s pause and 1 s of money.
    void PlayThrough() {
        Panel->SetActive(true);
        // Must follow the enabling, which sets the counters back to zero. The sequence takes 3 +
        // 0.5 + 1 = 4.5 s, so 4.6 s leaves a small margin.
        Ui->AnimateLikeCounterText();
        Runner->RunSeconds(4.6);
    }

    Step3UI::Setup Setup;
    Engine::Ref<GameObject> Panel;
    Engine::Ref<Engine::Text> DisplayLabel;
    Step3UI* Ui = nullptr;
};

TEST_F(Step3UITest, LikesRaceUpWithLightHapticsThenTheMoneyIsCountedAndPaid) {
    Panel->SetActive(true);
    const int32_t before = Soft();
    // Drops the vibrations sent while the level was set up and the panel enabled, so the counts
    // below cover the sequence alone.
    Bridge().ClearCalls();
    Ui->AnimateLikeCounterText();
    EXPECT_EQ(Kit->Recorder.Count("level_completed"), 1);
    EXPECT_EQ(Likes(), "0");

    Runner->RunSeconds(1.5);
    int halfWay = std::stoi(Likes());
    EXPECT_GT(halfWay, 0);
    EXPECT_TRUE(Ui->GetLikesHapticStatus());
    // 3.05 s in all, just past the end of the likes, so the label holds its final value. The upper
    // bound LikesMax is exclusive.
    Runner->RunSeconds(1.55);
    const int likes = std::stoi(Likes());
    EXPECT_GE(likes, Step3UI::LikesMin);
    EXPECT_LT(likes, Step3UI::LikesMax);
    EXPECT_GT(likes, halfWay);
    // One tick at the start and one every half second of the count.
    EXPECT_GE(LightHaptics(), 6);
    EXPECT_LE(LightHaptics(), 7);

    // The pause: the reward shows, the amount still reads "+ 0".
    Runner->RunSeconds(0.4);
    EXPECT_TRUE(Setup.RewardAnimation->GetGameObject().IsActiveSelf());
    EXPECT_EQ(Money(), "+ 0");
    // 4.05 s in all, about half a second into the money count: both labels show the running value
    // and nothing has been paid yet.
    Runner->RunSeconds(0.6);
    const int partWay = Ui->GetMoneyCurrentValue();
    EXPECT_EQ(Money(), "+ " + std::to_string(partWay));
    EXPECT_EQ(DisplayLabel->GetText(), std::to_string(partWay));
    EXPECT_FALSE(Setup.NextDayButton->IsActiveSelf());
    EXPECT_EQ(Soft(), before);

    Runner->RunSeconds(0.6);
    const int32_t payout = Ui->GetMoneyCurrentValue();
    // The draw lies within 25 of the reward of 100 with the upper end excluded, hence 75 to 124.
    EXPECT_GE(payout, 75);
    EXPECT_LE(payout, 124);
    EXPECT_EQ(Money(), "+ " + std::to_string(payout));
    EXPECT_EQ(Soft(), before + payout);
    EXPECT_TRUE(Setup.NextDayButton->IsActiveSelf());
    // The haptic loop ended with the likes.
    Runner->RunSeconds(1.0);
    EXPECT_LE(LightHaptics(), 7);
    EXPECT_EQ(Likes(), std::to_string(likes));
}

TEST_F(Step3UITest, ReEnablingResetsTheCountersAndReplaysThePanelTweensWithoutANewCount) {
    PlayThrough();
    const int32_t paid = Soft();
    Engine::Transform& card = Setup.RestartAnimations[0]->GetTransform();
    // The card's rise takes 0.5 s, so it has come to rest and its return to 0 below must come from
    // the new enabling.
    Runner->RunSeconds(0.6);
    ASSERT_NEAR(card.GetLocalPosition().y, PanelEnd.y, 1e-3f);

    Panel->SetActive(false);
    Panel->SetActive(true);
    EXPECT_EQ(Likes(), "0");
    EXPECT_EQ(Money(), "+ 0");
    EXPECT_NEAR(card.GetLocalPosition().y, 0.0f, 1e-3f);
    // Longer than the whole 4.5 s sequence, so a count started by the enabling alone would have
    // changed the labels, the wallet and the event count by now.
    Runner->RunSeconds(5.0);
    EXPECT_NEAR(card.GetLocalPosition().y, PanelEnd.y, 1e-3f);
    EXPECT_EQ(Likes(), "0");
    EXPECT_EQ(Soft(), paid);
    EXPECT_EQ(Kit->Recorder.Count("level_completed"), 1);
}

class Step3UIDrawsTest : public Step3UITest {
protected:
    // A new run of the application with the given reward; every run draws with a new seed.
    void Run(int32_t reward) {
        // The new run has to begin before Prepare, which loads its scene into it and replaces the
        // fixture's references to the previous panel.
        StartRun();
        Prepare(reward);
    }
};

TEST_F(Step3UIDrawsTest, DrawsStayInTheirRangesAndExactlyTheShownAmountIsPaidEvenBelowZero) {
    bool sawNegative = false;
    for (int run = 0; run < 12; ++run) {
        // Odd runs use a reward of 0, so six of the twelve draw from -25 to 24 and can come out
        // negative.
        const int32_t reward = run % 2 == 0 ? 100 : 0;
        Run(reward);
        const int32_t before = Soft();
        PlayThrough();
        const int likes = std::stoi(Likes());
        EXPECT_GE(likes, Step3UI::LikesMin) << run;
        EXPECT_LT(likes, Step3UI::LikesMax) << run;
        const int32_t payout = Ui->GetMoneyCurrentValue();
        EXPECT_GE(payout, reward - 25) << run;
        EXPECT_LT(payout, reward + 25) << run;
        // The plus sign is a fixed prefix, so a payout of -7 reads "+ -7".
        EXPECT_EQ(Money(), "+ " + std::to_string(payout)) << run;
        EXPECT_EQ(Soft(), before + payout) << run;
        sawNegative = sawNegative || payout < 0;
    }
    // A reward under 25 can pay a negative amount, which lowers the balance.
    EXPECT_TRUE(sawNegative);
}

} // namespace
