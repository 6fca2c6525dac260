#include <gtest/gtest.h>

#include "PaintRig.hpp"

namespace {

class TapAndHoldTest : public PaintRig {
protected:
    void SetUp() override {
        Build();
        Painting->StepTwo();
        TapHint->GetGameObject().SetActive(true);
    }

    bool TapHintShown() const { return TapHint->GetGameObject().IsActiveSelf(); }
};

TEST_F(TapAndHoldTest, AReleasedAreaShowsTheTapHintAgainAfterTwoSecondsOfGameTime) {
    Hold(0.2);
    EXPECT_FALSE(TapHintShown());
    Release(1.9);
    EXPECT_FALSE(TapHintShown());
    Selected(0.15);
    EXPECT_TRUE(TapHintShown());
}

TEST_F(TapAndHoldTest, TheIdleCountdownRunsOnScaledTime) {
    Hold(0.2);
    Runtime->GetClock().SetTimeScale(0.5);
    Release(3.9);
    EXPECT_FALSE(TapHintShown());
    Selected(0.2);
    EXPECT_TRUE(TapHintShown());
}

TEST_F(TapAndHoldTest, APressWithinTheCountdownShowsNothingAndTheNextReleaseStartsAfresh) {
    Hold(0.1);
    Release(1.5);
    Hold(0.1);
    EXPECT_FALSE(TapHintShown());
    Release(1.0);
    // The first countdown would have ended by now; the fresh one has a second to go.
    EXPECT_FALSE(TapHintShown());
    Selected(1.1);
    EXPECT_TRUE(TapHintShown());
    // Shown once: hiding it again stays hidden, however many waits were started.
    TapHint->GetGameObject().SetActive(false);
    Selected(3.0);
    EXPECT_FALSE(TapHintShown());
}

TEST_F(TapAndHoldTest, AReleaseAfterTheLiftStartsNoCountdown) {
    Hold(1.1);
    ASSERT_TRUE(Painting->GetLiftStatus());
    Release(2.5);
    EXPECT_FALSE(TapHintShown());
}

TEST_F(TapAndHoldTest, OnceAskedForAHeldFingerGetsAHeavyPulseAtOnceAndEveryHalfSecond) {
    // The lay-down asks for hand haptics 0.1 s in; that press itself gets none.
    const int before = Pulses();
    Hold(0.15);
    EXPECT_TRUE(Tap->GetHapticStatus());
    EXPECT_EQ(Pulses(), before);
    Release(0.1);

    Engine::PointerEventData press;
    Tap->OnPointerDown(press);
    EXPECT_EQ(Pulses(), before + 1);
    Selected(0.25);
    EXPECT_EQ(Pulses(), before + 1);
    Selected(0.3);
    EXPECT_EQ(Pulses(), before + 2);
    Release(1.5);
    EXPECT_EQ(Pulses(), before + 2);
}

} // namespace
