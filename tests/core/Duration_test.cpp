/*
 * Measures how a timer and a counter follow the engine clock, with game time running, stopped and
 * halved. Each test moves the clock through the fixture's runner, makes its timers at a known
 * moment and compares their readings afterwards. The flag passed on construction picks real time
 * when true and scaled game time when false.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "core/Counter.hpp"
#include "core/Duration.hpp"
#include "platform/Time.hpp"

using Velto::Core::Counter;
using Velto::Core::Duration;

namespace {

class DurationTest : public EngineTest {};

TEST_F(DurationTest, ReportsProgressAndDoneOnTheGameClock) {
    Runner->RunSeconds(10);
    Duration duration(2, false);
    struct Moment {
        double At;
        bool Done;
        float Progress;
    };
    // The runner advances by a span, so each absolute moment is turned into the distance still to
    // go. Started at 10 with a length of 2, the timer reads (11 - 10) / 2 = 0.5, and at 13 it
    // reads 1.5 because progress is not capped at 1.
    for (Moment moment : {Moment{11, false, 0.5f}, Moment{12, true, 1.0f}, Moment{13, true, 1.5f}}) {
        Runner->RunSeconds(moment.At - Engine::Time::GetTime());
        EXPECT_EQ(duration.IsDone(), moment.Done) << "at " << moment.At;
        EXPECT_NEAR(duration.Progress01(), moment.Progress, 1e-4) << "at " << moment.At;
    }
}

TEST_F(DurationTest, StoppedGameTimeHoldsScaledTimersButNotRealTimeOnes) {
    Duration scaled(1, false);
    Duration real(1, true);
    Counter scaledCounter(false);
    Counter realCounter(true);
    Engine::Time::SetTimeScale(0);
    Runner->RunSeconds(2);
    EXPECT_FALSE(scaled.IsDone());
    EXPECT_FLOAT_EQ(scaled.Progress01(), 0);
    EXPECT_FLOAT_EQ(scaledCounter.Progress(), 0);
    EXPECT_TRUE(real.IsDone());
    EXPECT_NEAR(real.Progress01(), 2, 1e-4);
    EXPECT_NEAR(realCounter.Progress(), 2, 1e-4);
}

TEST_F(DurationTest, HalvedTimeScaleStretchesScaledTimers) {
    Runner->RunSeconds(1);
    Duration scaled(1, false);
    Counter counter(false);
    Engine::Time::SetTimeScale(0.5f);
    // 1.5 s at half speed is 0.75 s of game time, short of the 1 s length.
    Runner->RunSeconds(1.5);
    EXPECT_FALSE(scaled.IsDone());
    EXPECT_NEAR(scaled.Progress01(), 0.75, 1e-4);
    EXPECT_NEAR(counter.Progress(), 0.75, 1e-4);
}

// A zero duration keeps the default span of 0 to 1 s: its progress is the clock reading, wherever the
// clock stood when it was made.
TEST_F(DurationTest, ZeroDurationFollowsTheClockFromZeroToOne) {
    // Half a second on the clock tells the two readings apart: progress counted from creation
    // would start at 0 here, not 0.5.
    Runner->RunSeconds(0.5);
    Duration zero(0, false);
    EXPECT_NEAR(zero.Progress01(), 0.5, 1e-4);
    EXPECT_FALSE(zero.IsDone());
    Runner->RunSeconds(0.5);
    EXPECT_TRUE(zero.IsDone());
}

} // namespace
