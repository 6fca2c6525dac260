/*
 * Starts coroutines on a test component, steps frames by hand and checks when each one resumes,
 * stops or is freed. The coroutines report through references to locals of the test, and a guard
 * object inside some of them shows whether the frame itself is gone. Starting a routine runs its
 * body at once up to its first wait; stepping frames does the rest. The expected frame counts rest
 * on a step of 1/60 s, so a wait of one second takes 60 frames.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Objects.hpp"
#include "platform/Time.hpp"

using namespace Engine;

namespace {

// Counts live coroutine frames through a local whose destructor runs when the frame is destroyed.
int liveFrames = 0;
// The count rises once a body runs past the guard's declaration. It falls both when the body
// finishes and when a frame that is still waiting is destroyed, so zero means that no guarded
// frame is left over.
struct FrameGuard {
    FrameGuard() { ++liveFrames; }
    ~FrameGuard() { --liveFrames; }
};

class Host : public MonoBehaviour {
public:
    // The frame keeps a reference to the caller's counter, so that counter has to outlive the
    // routine.
    Routine WaitScaled(float seconds, int& resumed) {
        FrameGuard guard;
        co_await WaitForSeconds{seconds};
        ++resumed;
    }
    Routine WaitReal(float seconds, int& resumed) {
        FrameGuard guard;
        co_await WaitForSecondsRealtime{seconds};
        ++resumed;
    }
    Routine Inner(std::vector<int>& log) {
        log.push_back(1);
        co_await WaitForNextFrame{};
        log.push_back(2);
    }
    // Awaiting another routine runs it in place: a full run logs 0, 1, 2, 3, with the one wait
    // between 1 and 2.
    Routine Outer(std::vector<int>& log) {
        log.push_back(0);
        co_await Inner(log);
        log.push_back(3);
    }
    // Counts once at the start and once per resume, so after n resumes the counter stands at n +
    // 1.
    Routine Frames(int& frames) {
        for (;;) {
            ++frames;
            co_await WaitForNextFrame{};
        }
    }
};

class RoutineTest : public EngineTest {
protected:
    // The counter is a global, so a count left by an earlier test would otherwise carry over into
    // this one.
    RoutineTest() { liveFrames = 0; }
    Host& MakeHost(const char* name = "host") { return GameObject::Create(name).AddComponent<Host>(); }
};

TEST_F(RoutineTest, OwnerDestroyedMidWaitNeverResumesAndFreesTheFrame) {
    Host& host = MakeHost();
    int resumed = 0;
    host.StartRoutine(host.WaitScaled(1.0f, resumed));
    EXPECT_EQ(liveFrames, 1);
    // Ten frames are a sixth of a second, well inside the wait; the 120 after the destruction
    // would be more than enough to finish it.
    Runner->RunFrames(10);
    Destroy(&host.GetGameObject());
    Runner->RunFrames(120);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_EQ(Runtime->Routines().Count(), 0);
}

TEST_F(RoutineTest, RoutineOfAnotherObjectEndsWhenThatObjectGoes) {
    // The runner keeps going, but the routine is a member of the other host and must not resume into it.
    Host& runner = MakeHost("runner");
    Host& member = MakeHost("member");
    int resumed = 0;
    runner.StartRoutine(member.WaitScaled(0.5f, resumed));
    DestroyImmediate(&member.GetGameObject());
    Runner->RunFrames(60);
    EXPECT_EQ(resumed, 0);
    EXPECT_EQ(liveFrames, 0);
    EXPECT_TRUE(runner.GetGameObject().IsActiveInHierarchy());
}

TEST_F(RoutineTest, ScaledWaitsFollowTheTimeScale) {
    struct Case {
        double Scale;
        int FramesToResume; // -1: never within the run
    };
    // At scale 0.5 a frame adds only 1/120 s of game time, so the same second takes 120 frames. At
    // scale 0 it never passes, and the loop below gives up after 300.
    for (Case c : {Case{1.0, 60}, Case{0.5, 120}, Case{0.0, -1}}) {
        Host& host = MakeHost();
        int resumed = 0;
        Runtime->GetClock().SetTimeScale(c.Scale);
        host.StartRoutine(host.WaitScaled(1.0f, resumed));
        int frames = 0;
        while (resumed == 0 && frames < 300) {
            Runner->StepFrame();
            ++frames;
        }
        EXPECT_EQ(resumed == 0 ? -1 : frames, c.FramesToResume) << "time scale " << c.Scale;
        // The routine of the scale 0 case is still waiting and refers to this pass's counter, so
        // its host goes before the counter leaves scope.
        Destroy(&host.GetGameObject());
        Runner->StepFrame();
    }
}

TEST_F(RoutineTest, RealTimeWaitIgnoresTimeScaleZero) {
    Host& host = MakeHost();
    Runtime->GetClock().SetTimeScale(0);
    int resumed = 0;
    host.StartRoutine(host.WaitReal(0.5f, resumed));
    // Half a second is 30 frames; stopping at 29 first pins the resume to the exact frame.
    Runner->RunFrames(29);
    EXPECT_EQ(resumed, 0);
    Runner->RunFrames(1);
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, ZeroSecondWaitLastsOneFrame) {
    Host& host = MakeHost();
    int resumed = 0;
    host.StartRoutine(host.WaitScaled(0.0f, resumed));
    EXPECT_EQ(resumed, 0);
    Runner->StepFrame();
    EXPECT_EQ(resumed, 1);
}

TEST_F(RoutineTest, StartingOnAnInactiveObjectLogsAndDoesNothing) {
    Host& host = MakeHost();
    host.GetGameObject().SetActive(false);
    int resumed = 0;
    RoutineHandle handle = host.StartRoutine(host.WaitScaled(0.0f, resumed));
    EXPECT_FALSE(handle.IsValid());
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "inactive"));
    EXPECT_EQ(liveFrames, 0) << "the refused routine's frame is destroyed";
}

TEST_F(RoutineTest, DeactivatingStopsRoutinesButDisablingDoesNot) {
    Host& host = MakeHost();
    int frames = 0;
    host.StartRoutine(host.Frames(frames));
    host.SetEnabled(false);
    Runner->RunFrames(3);
    // One count from the start and three from the frames: disabling the component did not stop the
    // loop.
    EXPECT_EQ(frames, 4);
    host.GetGameObject().SetActive(false);
    // Switching the object on again does not bring the routine back, which is why the counter
    // stays at 4 below.
    host.GetGameObject().SetActive(true);
    Runner->RunFrames(3);
    EXPECT_EQ(frames, 4);
    EXPECT_EQ(host.RunningRoutineCount(), 0);
}

TEST_F(RoutineTest, NestedRoutineResumesCallerInTheFrameItEnds) {
    Host& host = MakeHost();
    std::vector<int> log;
    host.StartRoutine(host.Outer(log));
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    // One step ends the inner routine and carries on in the outer one, so both 2 and 3 are logged
    // without a further frame between them.
    Runner->StepFrame();
    EXPECT_EQ(log, (std::vector<int>{0, 1, 2, 3}));
    EXPECT_EQ(Runtime->Routines().Count(), 0);
}

TEST_F(RoutineTest, StoppingTheCallerStopsTheNestedRoutine) {
    Host& host = MakeHost();
    std::vector<int> log;
    RoutineHandle outer = host.StartRoutine(host.Outer(log));
    // The inner routine is the one that is waiting, yet stopping the outer handle ends both:
    // neither 2 nor 3 is ever logged.
    host.StopRoutine(outer);
    Runner->RunFrames(3);
    EXPECT_EQ(log, (std::vector<int>{0, 1}));
    EXPECT_EQ(Runtime->Routines().Count(), 0);
}

TEST_F(RoutineTest, RoutineThatDeactivatesItsOwnObjectEndsAtItsNextWait) {
    struct SelfStopper : MonoBehaviour {
        Routine Body() {
            FrameGuard guard;
            // This runs inside the StartRoutine call. The body is not cut off here: the next line
            // still executes, and the routine ends at the wait after it.
            GetGameObject().SetActive(false);
            ++AfterDeactivate;
            co_await WaitForNextFrame{};
            ++AfterWait;
        }
        int AfterDeactivate = 0;
        int AfterWait = 0;
    };
    auto& stopper = GameObject::Create("s").AddComponent<SelfStopper>();
    stopper.StartRoutine(stopper.Body());
    // Active again before any frame runs, so a routine that was merely paused would resume and
    // raise AfterWait.
    stopper.GetGameObject().SetActive(true);
    Runner->RunFrames(2);
    EXPECT_EQ(stopper.AfterDeactivate, 1);
    EXPECT_EQ(stopper.AfterWait, 0);
    EXPECT_EQ(liveFrames, 0);
}

TEST_F(RoutineTest, WaitUntilChecksAtOnceThenEachFrameInStartOrder) {
    struct Waiter : MonoBehaviour {
        Routine Body(bool& flag, std::vector<int>& order, int id) {
            // The condition reads the flag by reference, so a change made by the test after the
            // start is seen at the next check.
            co_await WaitUntil{[&flag] { return flag; }};
            order.push_back(id);
        }
    };
    auto& waiter = GameObject::Create("w").AddComponent<Waiter>();
    bool flag = false;
    std::vector<int> order;
    waiter.StartRoutine(waiter.Body(flag, order, 1));
    waiter.StartRoutine(waiter.Body(flag, order, 2));
    Runner->RunFrames(5);
    EXPECT_TRUE(order.empty());
    flag = true;
    waiter.StartRoutine(waiter.Body(flag, order, 3));
    EXPECT_EQ(order, (std::vector<int>{3})) << "an already true condition does not wait";
    Runner->StepFrame();
    EXPECT_EQ(order, (std::vector<int>{3, 1, 2}));
}

} // namespace
