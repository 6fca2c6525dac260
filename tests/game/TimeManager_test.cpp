/*
 * Drives the shared time manager through scaling, pausing and resuming, and reads the result back
 * from the engine's clock. The manager keeps a scale of its own beside the clock's, so the tests
 * tell the two apart.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "game/TimeManager.hpp"
#include "platform/Time.hpp"

using Engine::Time;

namespace {

class TimeManagerTest : public EngineTest {};

TEST_F(TimeManagerTest, ScaleMovesThePhysicsStepFromTheBaseStepWithoutCompounding) {
    TimeManager& manager = TimeManager::Instance();
    struct Case {
        float Scale;
        float Step;
    };
    // The order matters: were 2.0 applied to the 0.01 step left by 0.5, it would give 0.02 and not
    // 0.04.
    for (Case c : {Case{0.5f, 0.01f}, Case{2.0f, 0.04f}, Case{1.0f, 0.02f}}) {
        manager.SetTimeScale(c.Scale, false);
        EXPECT_FLOAT_EQ(Time::GetTimeScale(), c.Scale);
        EXPECT_FLOAT_EQ(Time::GetFixedDeltaTime(), c.Step);
    }
}

TEST_F(TimeManagerTest, PauseTwiceThenUnPauseRestoresTheLastScale) {
    TimeManager& manager = TimeManager::Instance();
    manager.SetTimeScale(0.5f, true);
    manager.Pause();
    // The second pause must not overwrite the remembered 0.5 with the paused scale.
    manager.Pause();
    EXPECT_TRUE(manager.IsPaused());
    EXPECT_FLOAT_EQ(Time::GetFixedDeltaTime(), 0.01f) << "pausing leaves the physics step alone";
    manager.UnPause();
    EXPECT_FALSE(manager.IsPaused());
    EXPECT_FLOAT_EQ(Time::GetTimeScale(), 0.5f);
}

TEST_F(TimeManagerTest, UnPauseWhileRunningChangesNothingAndPausedTimeStandsStill) {
    TimeManager& manager = TimeManager::Instance();
    Time::SetTimeScale(0.25f); // changed behind the manager's back, as a control might
    manager.UnPause();
    EXPECT_FLOAT_EQ(Time::GetTimeScale(), 0.25f);
    // Pausing here must not adopt the clock's 0.25, as the last check shows.
    manager.Pause();
    float before = Time::GetTime();
    Runner->RunFrames(30);
    EXPECT_FLOAT_EQ(Time::GetTime(), before);
    manager.UnPause();
    EXPECT_FLOAT_EQ(Time::GetTimeScale(), 1.0f) << "the scale the manager started with";
}

} // namespace
