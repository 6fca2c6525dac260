/*
 * Exercises a progress bar that can draw its value as an image fill, a horizontal or vertical
 * scale, or a slider. MakeBar puts every needed element on one object, and Drawn reads the element
 * itself, so it can be compared with the value the bar reports. An unanimated SetValue01 sets a
 * clamped value, while an animated one adds its amount over time and waits its turn behind earlier
 * ones. The tests move the runner's clock and check values part way and at the end.
 */
#include <gtest/gtest.h>

#include <string>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Slider.hpp"
#include "ui/ProgressBar.hpp"

using Velto::UI::ProgressBar;

namespace {

class ProgressBarTest : public EngineTest {
protected:
    // A bar of that type on its own object, with an image and a slider beside it.
    ProgressBar& MakeBar(ProgressBar::Type type) {
        Engine::GameObject& object = Engine::GameObject::Create("Bar", Engine::TransformKind::Rect);
        object.AddComponent<Engine::Image>();
        auto& slider = object.AddComponent<Engine::Slider>();
        auto& bar = object.AddComponent<ProgressBar>();
        bar.SetType(type);
        // The slider is handed over explicitly, while the image is found by the bar on its own
        // object.
        bar.SetSlider(&slider);
        return bar;
    }
};

// What the player sees for each way of drawing, read from the drawn element itself.
float Drawn(const ProgressBar& bar) {
    const Engine::GameObject& object = bar.GetGameObject();
    Engine::Vector3 scale = bar.GetTransform().GetLocalScale();
    switch (bar.GetType()) {
    case ProgressBar::Type::Filled:
        return object.GetComponent<Engine::Image>()->GetFillAmount();
    case ProgressBar::Type::ScaleH:
        // Scaling one axis must leave the other at full size.
        EXPECT_EQ(scale.y, 1.0f);
        return scale.x;
    case ProgressBar::Type::ScaleV:
        EXPECT_EQ(scale.x, 1.0f);
        return scale.y;
    case ProgressBar::Type::Slider:
        return object.GetComponent<Engine::Slider>()->GetValue();
    }
    // Reached only for a type outside the four; no valid value is negative, so it cannot pass for
    // a drawn one.
    return -1.0f;
}

TEST_F(ProgressBarTest, EachTypeDrawsAndReadsBackTheValueClampedUnlessDirect) {
    struct Case {
        ProgressBar::Type Type;
        const char* Name;
        // The element itself may hold a value past 1 (a scale can, a fill amount cannot).
        float DirectPastOne;
    };
    for (const Case& c :
         {Case{ProgressBar::Type::Filled, "Filled", 1.0f}, Case{ProgressBar::Type::ScaleH, "ScaleH", 1.4f},
          Case{ProgressBar::Type::ScaleV, "ScaleV", 1.4f}, Case{ProgressBar::Type::Slider, "Slider", 1.0f}}) {
        SCOPED_TRACE(c.Name);
        ProgressBar& bar = MakeBar(c.Type);
        // The arguments are the value, whether to animate, the seconds per unit of change, and
        // whether to run on real time. Without animation the value replaces the current one, so
        // 0.4 gives 0.4 whatever stood before.
        bar.SetValue01(0.4f, false, 0.0f, false);
        EXPECT_FLOAT_EQ(Drawn(bar), 0.4f);
        EXPECT_FLOAT_EQ(bar.GetCurrentValue(), 0.4f);
        bar.SetValue01(1.4f, false, 0.0f, false);
        EXPECT_FLOAT_EQ(Drawn(bar), 1.0f);
        bar.SetValue01(-0.5f, false, 0.0f, false);
        EXPECT_FLOAT_EQ(Drawn(bar), 0.0f);
        bar.SetDirectValue(1.4f);
        EXPECT_FLOAT_EQ(Drawn(bar), c.DirectPastOne);
        EXPECT_FLOAT_EQ(bar.GetCurrentValue(), c.DirectPastOne);
        // The reset clamps its argument, so 2 ends as 1 even for the scales, which the direct call
        // had left at 1.4.
        bar.StopAndReset(2.0f);
        EXPECT_FLOAT_EQ(bar.GetCurrentValue(), 1.0f);
    }
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error), 0);
}

TEST_F(ProgressBarTest, AnimatedChangeAddsTheAmountWithAnEaseOverTimePerUnit) {
    ProgressBar& bar = MakeBar(ProgressBar::Type::ScaleH);
    bar.SetDirectValue(0.2f);

    // Adds 0.5 to 0.2, so the end is 0.7, and at 1 s per unit the change lasts 0.5 s.
    bar.SetValue01(0.5f, true, 1.0f, false);
    EXPECT_TRUE(bar.Animating);
    // A fifth of the way in time is barely a tenth of the way in value: it eases in.
    Runner->RunSeconds(0.1);
    // At 0.1 of 0.5 s the time share t is 0.2, and 3t² - 2t³ gives 0.104; 0.2 + 0.5 × 0.104 =
    // 0.252.
    EXPECT_NEAR(bar.GetCurrentValue(), 0.252f, 2e-3f);
    Runner->RunSeconds(0.15);
    // Halfway in time the ease is also halfway in value: 0.2 + 0.25 = 0.45.
    EXPECT_NEAR(bar.GetCurrentValue(), 0.45f, 2e-3f);
    // 0.5 of change at 1 s per unit.
    Runner->RunSeconds(0.3);
    EXPECT_FLOAT_EQ(bar.GetCurrentValue(), 0.7f);
    EXPECT_FALSE(bar.Animating);
}

TEST_F(ProgressBarTest, QueuedAdditionsRunOneAfterAnotherFromWhatTheBarShows) {
    ProgressBar& bar = MakeBar(ProgressBar::Type::ScaleH);
    bar.SetDirectValue(0.0f);

    bar.SetValue01(0.3f, true, 1.0f, false);
    // The second addition waits for the first. Each takes 0.3 s, so the bar passes 0.3 at 0.3 s
    // and reaches 0.6 at 0.6 s.
    bar.SetValue01(0.3f, true, 1.0f, false);
    Runner->RunSeconds(0.2);
    EXPECT_GT(bar.GetCurrentValue(), 0.0f);
    EXPECT_LT(bar.GetCurrentValue(), 0.3f);
    Runner->RunSeconds(0.2);
    // At 0.4 s the second addition is 0.1 s under way and starts from the 0.3 the first one left.
    EXPECT_GT(bar.GetCurrentValue(), 0.3f);
    EXPECT_TRUE(bar.Animating);
    Runner->RunSeconds(0.4);
    EXPECT_FLOAT_EQ(bar.GetCurrentValue(), 0.6f);
    EXPECT_FALSE(bar.Animating);
}

TEST_F(ProgressBarTest, AdditionsAreNotClampedAfterwards) {
    ProgressBar& bar = MakeBar(ProgressBar::Type::ScaleV);
    bar.SetDirectValue(0.8f);
    // The animated amount is added as it is: 0.8 + 0.7 = 1.5, in 0.7 × 0.15 = 0.105 s.
    bar.SetValue01(0.7f, true, 0.15f, false);
    Runner->RunSeconds(0.5);
    EXPECT_FLOAT_EQ(bar.GetCurrentValue(), 1.5f);
}

TEST_F(ProgressBarTest, StopAndResetDropsTheRunningAndEveryQueuedChange) {
    ProgressBar& bar = MakeBar(ProgressBar::Type::Filled);
    bar.SetValue01(0.0f, false, 0.0f, false);
    bar.SetValue01(0.4f, true, 1.0f, false);
    bar.SetValue01(0.4f, true, 1.0f, false);
    // Halfway through the first 0.4 s change, with the second still waiting, so the reset has both
    // to drop.
    Runner->RunSeconds(0.2);
    ASSERT_GT(bar.GetCurrentValue(), 0.0f);

    bar.StopAndReset(0.0f);
    EXPECT_FLOAT_EQ(bar.GetCurrentValue(), 0.0f);
    EXPECT_FALSE(bar.Animating);
    // Longer than the 0.8 s both changes would have needed, so a surviving one would show.
    Runner->RunSeconds(2.0);
    EXPECT_FLOAT_EQ(bar.GetCurrentValue(), 0.0f);
    EXPECT_FALSE(bar.Animating);
}

TEST_F(ProgressBarTest, ClearingAnimatingFreezesTheRunningChangeAndLetsTheNextOneGo) {
    ProgressBar& bar = MakeBar(ProgressBar::Type::ScaleH);
    bar.SetDirectValue(0.0f);
    bar.SetValue01(0.5f, true, 1.0f, false);
    Runner->RunSeconds(0.25);
    float frozen = bar.GetCurrentValue();
    // The running change watches this flag: clearing it ends the change where the bar stands,
    // without jumping to the target.
    bar.Animating = false;
    Runner->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(bar.GetCurrentValue(), frozen);

    bar.SetValue01(0.25f, true, 1.0f, false);
    Runner->RunSeconds(1.0);
    // The new change starts from the frozen value and not from the 0.5 the stopped one was heading
    // for.
    EXPECT_FLOAT_EQ(bar.GetCurrentValue(), frozen + 0.25f);
}

TEST_F(ProgressBarTest, ChangesRunOnTheClockTheCallerChose) {
    ProgressBar& onGameTime = MakeBar(ProgressBar::Type::ScaleH);
    ProgressBar& onRealTime = MakeBar(ProgressBar::Type::ScaleH);
    onGameTime.SetDirectValue(0.0f);
    onRealTime.SetDirectValue(0.0f);
    // With a time scale of 0, game time stands still while real time goes on.
    Engine::Time::SetTimeScale(0.0f);

    onGameTime.SetValue01(0.5f, true, 1.0f, false);
    onRealTime.SetValue01(0.5f, true, 1.0f, true);
    Runner->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(onRealTime.GetCurrentValue(), 0.5f);
    EXPECT_FLOAT_EQ(onGameTime.GetCurrentValue(), 0.0f);
    // The change on game time is not lost; it is still under way and waits for the clock to move.
    EXPECT_TRUE(onGameTime.Animating);
}

TEST_F(ProgressBarTest, AChangeThatTakesNoTimeIsDrawnAtOnce) {
    ProgressBar& bar = MakeBar(ProgressBar::Type::ScaleH);
    bar.SetDirectValue(0.1f);
    bar.SetValue01(0.3f, true, 0.0f, false);
    // No frame has been stepped: with 0 s per unit the addition 0.1 + 0.3 is complete when the
    // call returns.
    EXPECT_FLOAT_EQ(bar.GetCurrentValue(), 0.4f);
    EXPECT_FALSE(bar.Animating);
}

TEST_F(ProgressBarTest, ATypeOutsideTheFourIsReportedAndDrawsNothing) {
    ProgressBar& bar = MakeBar(ProgressBar::Type::ScaleH);
    bar.SetDirectValue(0.3f);
    // A cast can give the enum a value with no name, which reaches neither the drawing nor the
    // reading of any of the four types.
    bar.SetType(static_cast<ProgressBar::Type>(7));

    bar.SetValue01(0.9f, false, 0.0f, false);
    EXPECT_EQ(bar.GetCurrentValue(), 0.0f);
    // The scale still holds the 0.3 drawn before the type changed, while the bar itself reports 0.
    EXPECT_FLOAT_EQ(bar.GetTransform().GetLocalScale().x, 0.3f);
    // Two reports for the two calls made with the unknown type, one that writes and one that
    // reads.
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "[PROGRESS BAR] Argument out of range: Type 7"), 2);
}

TEST_F(ProgressBarTest, ColourIsTheImagesTakenFromTheBarsOwnObject) {
    ProgressBar& bar = MakeBar(ProgressBar::Type::Filled);
    Engine::Color teal = Engine::Color::FromHex("#2EC4E6");
    bar.SetColor(teal);
    EXPECT_EQ(bar.GetGameObject().GetComponent<Engine::Image>()->GetColor(), teal);
    EXPECT_EQ(bar.GetColor(), teal);
}

} // namespace
