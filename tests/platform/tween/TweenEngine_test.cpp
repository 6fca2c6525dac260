/*
 * Tests the tween engine through the handles and helpers that game code uses: moves, rotations,
 * shakes, fades and number tweens, with their delays, loops, callbacks and kills. A test creates
 * objects and tweens, steps a headless runner by frames or seconds, and compares the values with
 * ones worked out from the ease. Nothing moves between steps except through operations on a handle
 * or target, such as Rewind or Complete, which act at once. Exact comparisons mark the places
 * where a tween must land on its value; tolerances are for points on the way.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <vector>

#include "EngineFixture.hpp"
#include "TweenFakes.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Time.hpp"
#include "platform/tween/TweenEngine.hpp"
#include "platform/tween/Tweens.hpp"

using namespace Engine;

namespace {

class TweenTest : public EngineTest {
protected:
    GameObject& MakeObject(const char* name, Vector3 localPosition = Vector3(0)) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetLocalPosition(localPosition);
        return object;
    }
    float LocalX(GameObject& object) const { return object.GetTransform().GetLocalPosition().x; }
};

constexpr int FramesPerSecond = 60;

// Gives the size in degrees of the one turn that leads from a to b. inverse(a) * b is that turn,
// and it is normalized because glm::angle expects a unit quaternion.
float AngleBetween(const Quaternion& a, const Quaternion& b) {
    return glm::degrees(glm::angle(glm::normalize(glm::inverse(a) * b)));
}

} // namespace

TEST_F(TweenTest, MoveFollowsItsEaseAndCompletesOnceAtTheEnd) {
    GameObject& box = MakeObject("Box");
    int updates = 0;
    int completes = 0;
    Tween tween = Tweens::LocalMove(box.GetTransform(), {10, 0, -4}, 1.0f)
                      .SetEase(Ease::Linear)
                      .OnUpdate([&] { ++updates; })
                      .OnComplete([&] { ++completes; });

    Runner->RunFrames(FramesPerSecond / 2);
    EXPECT_NEAR(LocalX(box), 5.0f, 1e-3f);
    EXPECT_NEAR(box.GetTransform().GetLocalPosition().z, -2.0f, 1e-3f);
    EXPECT_EQ(completes, 0);

    Runner->RunFrames(FramesPerSecond / 2);
    // Compared exactly: the last update must write the end value itself, not a sum of frame steps
    // that comes close to it.
    EXPECT_EQ(box.GetTransform().GetLocalPosition(), Vector3(10, 0, -4));
    EXPECT_EQ(completes, 1);
    // One update a frame, the completing frame included.
    EXPECT_EQ(updates, FramesPerSecond);
    EXPECT_FALSE(tween.IsActive()) << "auto-kill ends the tween on completion";

    Runner->RunFrames(10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(updates, FramesPerSecond);
}

TEST_F(TweenTest, DefaultEaseIsOutQuadraticAndInitRestoresIt) {
    GameObject& a = MakeObject("A");
    GameObject& b = MakeObject("B");
    // The default is taken when a tween is created. The first tween therefore stays linear even
    // though Init resets the defaults right after it.
    TweenEngine::Current().Defaults.EaseType = Ease::Linear;
    Tweens::LocalMoveX(a.GetTransform(), 1, 1.0f);
    Tweens::Init();
    Tweens::LocalMoveX(b.GetTransform(), 1, 1.0f);

    Runner->RunFrames(FramesPerSecond / 2);
    EXPECT_NEAR(LocalX(a), 0.5f, 1e-4f);
    // Out-quadratic at half time: 1 - 0.5 * 0.5 = 0.75, against 0.5 for the linear tween.
    EXPECT_NEAR(LocalX(b), 0.75f, 1e-4f);
}

TEST_F(TweenTest, WorldMoveOfAChildEndsAtTheWorldPoint) {
    GameObject& parent = MakeObject("Parent", {5, 0, 0});
    // With the parent at x = 5 and scaled by 2, the child has to end at the local point (-2, 1,
    // 1.5) to stand at (1, 2, 3) in the world. Writing the world point as a local one would miss
    // it on all three axes.
    parent.GetTransform().SetLocalScale({2, 2, 2});
    GameObject& child = parent.CreateChild("Child");

    Tweens::Move(child.GetTransform(), {1, 2, 3}, 0.5f);
    Runner->RunSeconds(0.5);

    const Vector3 world = child.GetTransform().GetPosition();
    EXPECT_NEAR(world.x, 1, 1e-4f);
    EXPECT_NEAR(world.y, 2, 1e-4f);
    EXPECT_NEAR(world.z, 3, 1e-4f);
}

TEST_F(TweenTest, DelayWaitsAndTheStartIsTakenWhenItEnds) {
    GameObject& box = MakeObject("Box");
    int completes = 0;
    Tweens::LocalMoveX(box.GetTransform(), 10, 1.0f).SetEase(Ease::Linear).SetDelay(1.0f).OnComplete([&] {
        ++completes;
    });

    Runner->RunFrames(FramesPerSecond / 2);
    EXPECT_EQ(LocalX(box), 0) << "nothing moves during the delay";
    // Moved by hand during the delay. Had the start been read when the tween was created, the box
    // would jump back towards 0; read at the end of the delay, it gives 4 + 6 * 0.5 = 7 halfway.
    box.GetTransform().SetLocalPosition({4, 0, 0});
    Runner->RunFrames(FramesPerSecond / 2);
    EXPECT_EQ(LocalX(box), 4) << "the delay ends exactly after one second";

    Runner->RunFrames(FramesPerSecond / 2);
    EXPECT_NEAR(LocalX(box), 7, 1e-3f) << "halfway from where the box was when the delay ended";
    Runner->RunFrames(FramesPerSecond / 2);
    EXPECT_EQ(LocalX(box), 10);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, LoopsRestartOrYoyoAndCompleteAfterTheLastOne) {
    struct LoopCase {
        int Loops;
        LoopType Loop;
        float MidwayOfSecondLoop; // x halfway through the second loop
        // One loop lasts a second, so this is the number of loops times 60.
        int FramesToComplete;
        // A yoyo runs backwards in its second loop, so two loops end at the start and three at the
        // far end.
        float End;
    };
    const LoopCase cases[] = {
        {3, LoopType::Restart, 5, 3 * FramesPerSecond, 10},
        {2, LoopType::Yoyo, 5, 2 * FramesPerSecond, 0},
        {3, LoopType::Yoyo, 5, 3 * FramesPerSecond, 10},
    };
    for (const LoopCase& loopCase : cases) {
        SCOPED_TRACE(testing::Message()
                     << loopCase.Loops << " loops, type " << static_cast<int>(loopCase.Loop));
        GameObject& box = MakeObject("Box");
        int completes = 0;
        Tweens::LocalMoveX(box.GetTransform(), 10, 1.0f)
            .SetEase(Ease::Linear)
            .SetLoops(loopCase.Loops, loopCase.Loop)
            .OnComplete([&] { ++completes; });

        Runner->RunFrames(FramesPerSecond / 4);
        EXPECT_NEAR(LocalX(box), 2.5f, 1e-3f);
        Runner->RunFrames(FramesPerSecond);
        // The second loop is a quarter done: a restarting tween is at 2.5 again, while a yoyo is
        // on its way back at 10 - 2.5.
        const float expected = loopCase.Loop == LoopType::Yoyo ? 7.5f : 2.5f;
        EXPECT_NEAR(LocalX(box), expected, 1e-3f) << "a quarter into the second loop";
        // 15 + 60 = 75 frames have run so far. With two loops, 120 - 75 - 1 = 44 more stop one
        // frame short of the end.
        Runner->RunFrames(loopCase.FramesToComplete - FramesPerSecond * 5 / 4 - 1);
        EXPECT_EQ(completes, 0) << "one frame before the last loop ends";
        Runner->StepFrame();
        EXPECT_EQ(completes, 1);
        EXPECT_EQ(LocalX(box), loopCase.End);
        // Ends this case's box, and the extra frame lets the destruction go through before the
        // next case makes its own.
        Destroy(&box);
        Runner->StepFrame();
    }
}

TEST_F(TweenTest, EndlessLoopsNeverComplete) {
    GameObject& box = MakeObject("Box");
    int completes = 0;
    Tween tween =
        Tweens::LocalMoveX(box.GetTransform(), 10, 0.5f).SetLoops(-1).OnComplete([&] { ++completes; });
    // Twenty seconds are 40 loops of half a second.
    Runner->RunSeconds(20);
    EXPECT_EQ(completes, 0);
    EXPECT_TRUE(tween.IsPlaying());
}

TEST_F(TweenTest, ScaledTweensStopAtTimeScaleZeroAndRealTimeOnesDoNot) {
    GameObject& scaled = MakeObject("Scaled");
    GameObject& real = MakeObject("Real");
    int realCompletes = 0;
    Tweens::LocalMoveX(scaled.GetTransform(), 10, 1.0f);
    // SetUpdate(true) puts the tween on real time, so the time scale set below does not hold it
    // back.
    Tweens::LocalMoveX(real.GetTransform(), 10, 1.0f).SetUpdate(true).OnComplete([&] { ++realCompletes; });
    Time::SetTimeScale(0);

    Runner->RunFrames(FramesPerSecond);
    EXPECT_EQ(LocalX(scaled), 0);
    EXPECT_EQ(LocalX(real), 10);
    EXPECT_EQ(realCompletes, 1);

    Time::SetTimeScale(0.5f);
    Runner->RunFrames(FramesPerSecond);
    // 60 frames at half speed are half a second of game time, and out-quadratic covers 10 * 0.75
    // of the way in it.
    EXPECT_NEAR(LocalX(scaled), 7.5f, 1e-3f) << "half a second of game time under the default ease";
}

TEST_F(TweenTest, ZeroDurationCompletesOnItsNextUpdateEvenWithTimeStopped) {
    GameObject& box = MakeObject("Box", {3, 0, 0});
    int completes = 0;
    Time::SetTimeScale(0);
    Tweens::LocalMoveX(box.GetTransform(), -2, 0).OnComplete([&] { ++completes; });
    EXPECT_EQ(LocalX(box), 3) << "nothing happens before the tween phase";

    // With time stopped this frame adds nothing to the elapsed time, so a zero-length tween must
    // not wait for time to pass before it completes.
    Runner->StepFrame();
    EXPECT_EQ(LocalX(box), -2);
    EXPECT_EQ(completes, 1);
    Runner->RunFrames(3);
    EXPECT_EQ(completes, 1);
}

TEST_F(TweenTest, ATweenWhoseTargetIsDestroyedEndsSilently) {
    GameObject& box = MakeObject("Box");
    GameObject& faded = MakeObject("Faded");
    auto& sprite = faded.AddComponent<FakeSprite>();
    int calls = 0;
    Tween move = Tweens::LocalMoveX(box.GetTransform(), 10, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] {
        ++calls;
    });
    Tween fade = Tweens::Fade(sprite, 1, 1.0f).OnUpdate([&] { ++calls; }).OnComplete([&] { ++calls; });
    Runner->RunFrames(10);
    // Two tweens with one update each in ten frames. This is the count that must not rise after
    // the destruction.
    ASSERT_EQ(calls, 20);

    // Marked objects get nothing more, from the moment of the call on.
    Destroy(&box);
    // Destroys only the component and not its object, since the fade's target is the sprite
    // itself.
    Destroy(&sprite);
    Runner->RunSeconds(2);
    EXPECT_EQ(calls, 20);
    EXPECT_FALSE(move.IsActive());
    EXPECT_FALSE(fade.IsActive());
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0);
    move.Complete();
    move.Restart();
    EXPECT_EQ(calls, 20) << "operations on a dead tween do nothing";
}

TEST_F(TweenTest, KillByTargetStopsOnlyThatTargetsTweens) {
    GameObject& a = MakeObject("A");
    GameObject& b = MakeObject("B");
    int aCompletes = 0;
    int bCompletes = 0;
    Tweens::LocalMoveX(a.GetTransform(), 10, 1.0f).OnComplete([&] { ++aCompletes; });
    Tweens::LocalScale(a.GetTransform(), {2, 2, 2}, 1.0f).OnComplete([&] { ++aCompletes; });
    Tweens::LocalMoveX(b.GetTransform(), 10, 1.0f).OnComplete([&] { ++bCompletes; });
    Runner->RunFrames(10);
    const float aStopped = LocalX(a);

    // Kill returns how many tweens it ended, here the move and the scale that share one transform.
    // Without the second argument neither of them completes.
    EXPECT_EQ(Tweens::Kill(a.GetTransform()), 2);
    Runner->RunFrames(10);
    EXPECT_EQ(LocalX(a), aStopped);
    EXPECT_GT(LocalX(b), aStopped);

    // The second argument completes the tween before it is killed, so bCompletes goes up to 1
    // while aCompletes stays 0.
    EXPECT_EQ(Tweens::Kill(b.GetTransform(), true), 1);
    EXPECT_EQ(LocalX(b), 10) << "kill with complete jumps to the end at once";
    Runner->RunSeconds(2);
    EXPECT_EQ(aCompletes, 0);
    EXPECT_EQ(bCompletes, 1);
    EXPECT_EQ(Tweens::Kill(b.GetTransform()), 0);
}

TEST_F(TweenTest, PausedBodyMovesStayWhereTheyAreUntilPlayed) {
    // The hand's spring-back: a new body move toward the same point every frame, then all paused at once.
    GameObject& hand = MakeObject("Hand");
    auto& body = hand.AddComponent<FakeBody>();
    const Vector3 springPoint{0, 0, 6};
    for (int frame = 0; frame < 5; ++frame) {
        // Starting a body move does not replace the earlier ones, so after five frames five tweens
        // write to the same body.
        Tweens::BodyMove(body, springPoint, 3.0f);
        Runner->StepFrame();
    }
    EXPECT_GT(body.Position.z, 0);
    EXPECT_EQ(Tweens::Pause(body), 5);
    const Vector3 pausedAt = body.Position;
    const size_t moves = body.Moves.size();
    Runner->RunFrames(30);
    EXPECT_EQ(body.Position, pausedAt);
    EXPECT_EQ(body.Moves.size(), moves) << "a paused tween does not even write its value";

    EXPECT_EQ(Tweens::Play(body), 5);
    // All five lead to the same point, so their order does not matter at the end. Four seconds are
    // more than any of them has left of its three.
    Runner->RunSeconds(4);
    EXPECT_NEAR(body.Position.z, springPoint.z, 1e-4f);
}

TEST_F(TweenTest, ShakeStaysWithinItsStrengthFadesOutAndEndsWhereItStarted) {
    const Vector3 start{1, 2, 3};
    const Vector3 strength{0.1f, 0.2f, 0.05f};
    GameObject& camera = MakeObject("Camera", start);
    // The last argument switches the fade-out on; the next test passes false there.
    Tweens::ShakePosition(camera.GetTransform(), 1.0f, strength, 10, 90, false, true);

    float earlyPeak = 0;
    float latePeak = 0;
    for (int frame = 1; frame < FramesPerSecond; ++frame) {
        Runner->StepFrame();
        const Vector3 offset = camera.GetTransform().GetLocalPosition() - start;
        // The bound holds for each axis by itself, because the strength differs between them. The
        // small margin allows for float rounding.
        for (int axis = 0; axis < 3; ++axis)
            ASSERT_LE(std::fabs(offset[axis]), strength[axis] + 1e-6f)
                << "frame " << frame << " axis " << axis;
        // Dividing by the strength puts the axes on one scale, so the weak z axis counts as much
        // as the strong y axis.
        const float size = glm::length(offset / strength);
        if (frame <= FramesPerSecond / 4)
            earlyPeak = std::max(earlyPeak, size);
        // The peaks compare the first 15 frames with frames 45 to 59. The loop stops at 59 so that
        // the 60th, which must bring the camera back exactly, is checked on its own.
        if (frame >= FramesPerSecond * 3 / 4)
            latePeak = std::max(latePeak, size);
    }
    EXPECT_GT(earlyPeak, 0.3f) << "the shake moves the camera";
    EXPECT_LT(latePeak, earlyPeak * 0.5f) << "the swings die away";
    Runner->StepFrame();
    EXPECT_EQ(camera.GetTransform().GetLocalPosition(), start);
}

TEST_F(TweenTest, ShakeWithoutFadeOutKeepsSwingingAndIsTheSameForTheSameSeed) {
    auto path = [this](Runtime::Settings settings) {
        std::vector<Vector3> points;
        // The runner is built on the runtime, so it goes first. A new runtime for each path starts
        // its random numbers from the seed in the settings, which is what makes two paths
        // comparable.
        Runner.reset();
        Runtime.reset();
        Runtime = std::make_unique<Engine::Runtime>(settings);
        Runner = std::make_unique<HeadlessRunner>(*Runtime);
        GameObject& camera = GameObject::Create("Camera");
        Tweens::ShakePosition(camera.GetTransform(), 0.5f, {1, 1, 1}, 20, 90, false, false);
        for (int frame = 0; frame < 30; ++frame) {
            Runner->StepFrame();
            points.push_back(camera.GetTransform().GetLocalPosition());
        }
        return points;
    };
    Runtime::Settings first;
    first.Seed = 7;
    Runtime::Settings other;
    other.Seed = 8;
    const std::vector<Vector3> a = path(first);
    // The same seed as the run before: the whole path must repeat point by point, while the other
    // seed must give a different one.
    const std::vector<Vector3> b = path(first);
    const std::vector<Vector3> c = path(other);
    EXPECT_EQ(a, b);
    EXPECT_NE(a, c);
    float latePeak = 0;
    // These are late frames of the 30, but the last few are left out because the shake has to come
    // back to its start by the end.
    for (int frame = 18; frame < 27; ++frame)
        latePeak = std::max(latePeak, glm::length(a[frame]));
    EXPECT_GT(latePeak, 0.4f) << "without fade-out the last swings are as wide as the first";
    EXPECT_EQ(a.back(), Vector3(0));
}

TEST_F(TweenTest, RelativeRotationAddsAboutTheStartsOwnAxes) {
    GameObject& camera = MakeObject("Camera");
    const Quaternion start = MathOps::FromEuler({0, 30, 0});
    camera.GetTransform().SetLocalRotation(start);
    Tweens::LocalRotate(camera.GetTransform(), {62, 0, 0}, 2.0f).SetRelative().SetEase(Ease::Linear);

    Runner->RunSeconds(1);
    // Half of 62 degrees after half of the time.
    EXPECT_NEAR(AngleBetween(start, camera.GetTransform().GetLocalRotation()), 31, 1e-2f);
    Runner->RunSeconds(1);
    // The start stands on the left, so the 62 degrees turn about the camera's own x axis as the
    // start has already turned it. The other order would turn about the parent's x axis.
    const Quaternion expected = start * MathOps::FromEuler({62, 0, 0});
    EXPECT_NEAR(AngleBetween(expected, camera.GetTransform().GetLocalRotation()), 0, 1e-2f);

    // More than half a turn goes the long way round, as asked.
    GameObject& wheel = MakeObject("Wheel");
    Tweens::LocalRotate(wheel.GetTransform(), {0, 270, 0}, 1.0f).SetRelative().SetEase(Ease::Linear);
    Runner->RunFrames(FramesPerSecond / 2);
    // Half of 270 is 135. Blending straight to the end rotation would take the short way of 90
    // degrees and stand at only 45.
    EXPECT_NEAR(AngleBetween(Quaternion(1, 0, 0, 0), wheel.GetTransform().GetLocalRotation()), 135, 1e-2f);
}

TEST_F(TweenTest, AbsoluteRotationTurnsToTheGivenAngles) {
    GameObject& box = MakeObject("Box");
    box.GetTransform().SetLocalEulerAngles({0, 90, 0});
    // Without SetRelative the angles are the goal itself, so the 90 degrees about y must be gone
    // at the end and not be combined with the 45 about z.
    Tweens::LocalRotate(box.GetTransform(), {0, 0, 45}, 0.5f);
    Runner->RunSeconds(0.5);
    EXPECT_NEAR(AngleBetween(MathOps::FromEuler({0, 0, 45}), box.GetTransform().GetLocalRotation()), 0,
                1e-2f);
}

TEST_F(TweenTest, IntegerValueTweenCountsUpToExactlyItsEnd) {
    // The like counter: an integer from its current value to the target, read back on every update.
    int likes = 0;
    std::vector<int> shown;
    // The update callback runs after the setter, so it reads the value of the current frame; the
    // last entry can therefore be the end value.
    Tweens::ToInt([&] { return likes; }, [&](int value) { likes = value; }, 3217, 3.0f).OnUpdate([&] {
        shown.push_back(likes);
    });
    Runner->RunSeconds(3);

    ASSERT_EQ(shown.size(), static_cast<size_t>(3 * FramesPerSecond));
    EXPECT_EQ(shown.back(), 3217);
    for (size_t i = 1; i < shown.size(); ++i)
        ASSERT_LE(shown[i - 1], shown[i]);
    // The middle entry is taken at about half time, where the default ease has covered some three
    // quarters of the way, well above half of 3217.
    EXPECT_GT(shown[shown.size() / 2], 3217 / 2) << "out-quadratic runs ahead of linear";
}

TEST_F(TweenTest, FloatValueTweensStartFromTheCurrentValueAndCanBeRelative) {
    float volume = 0.25f;
    float offset = 2;
    Tweens::ToFloat([&] { return volume; }, [&](float value) { volume = value; }, 1, 1.0f)
        .SetEase(Ease::Linear);
    Tweens::ToFloat([&] { return offset; }, [&](float value) { offset = value; }, 3, 1.0f).SetRelative();
    Runner->RunFrames(FramesPerSecond / 2);
    // 0.25 + 0.75 * 0.5 = 0.625: the start comes from the getter and not from zero.
    EXPECT_NEAR(volume, 0.625f, 1e-4f);
    Runner->RunFrames(FramesPerSecond / 2);
    EXPECT_EQ(volume, 1);
    // Relative, so the 3 is added to the starting 2.
    EXPECT_EQ(offset, 5);

    // With no getter there is no start value to read. The call logs an error and returns a handle
    // that is not active, so callers can go on using the handle without a check.
    EXPECT_FALSE(Tweens::ToFloat(
                     nullptr, [](float) {}, 1, 1)
                     .IsActive());
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "needs both a getter and a setter"));
}

TEST_F(TweenTest, ValueTweenWithATargetEndsWithIt) {
    GameObject& owner = MakeObject("Owner");
    int value = 0;
    int completes = 0;
    // A number tween has no object of its own. SetTarget ties it to the owner, whose destruction
    // must then stop the setter calls as well as the completion.
    Tweens::ToInt([&] { return value; }, [&](int v) { value = v; }, 100, 1.0f)
        .SetTarget(owner)
        .OnComplete([&] { ++completes; });
    Runner->RunFrames(10);
    const int stopped = value;
    Destroy(&owner);
    Runner->RunSeconds(2);
    EXPECT_EQ(value, stopped);
    EXPECT_EQ(completes, 0);
}

TEST_F(TweenTest, SnappingRoundsEveryValue) {
    GameObject& box = MakeObject("Box");
    // The last argument turns snapping on, so values between whole numbers, such as 3.5 halfway to
    // 7, must be rounded before they are written.
    Tweens::LocalMove(box.GetTransform(), {7, -3, 0}, 1.0f, true).SetEase(Ease::Linear);
    for (int frame = 0; frame < FramesPerSecond; ++frame) {
        Runner->StepFrame();
        const Vector3 p = box.GetTransform().GetLocalPosition();
        ASSERT_EQ(p, Vector3(std::round(p.x), std::round(p.y), std::round(p.z))) << "frame " << frame;
    }
    EXPECT_EQ(box.GetTransform().GetLocalPosition(), Vector3(7, -3, 0));
}

TEST_F(TweenTest, ACompletionCanChainAJumpAndTheNextDelayedSweep) {
    // The button highlight: sweep to +offset, jump to -offset with a zero-length tween, pause, sweep again.
    GameObject& shine = MakeObject("Shine");
    const float offset = 3;
    std::vector<float> sweepStarts;
    // A std::function, because the lambda has to call itself by name. The callbacks hold it by
    // reference, so it must outlive the tweens; here it lives until the end of the test.
    std::function<void()> animate = [&] {
        Tweens::LocalMoveX(shine.GetTransform(), offset, 0.5f)
            .SetEase(Ease::Linear)
            .SetDelay(2.0f)
            .OnComplete([&] {
                Tweens::LocalMoveX(shine.GetTransform(), -offset, 0);
                // The next sweep is created along with the jump but reads its start only after its
                // two-second delay. By then the jump has landed, so it sets off from -offset.
                animate();
            });
    };
    animate();

    Runner->RunSeconds(2.5);
    EXPECT_EQ(LocalX(shine), offset);
    Runner->StepFrame();
    EXPECT_EQ(LocalX(shine), -offset) << "the jump lands on the next update";
    // The jump's frame already counted towards the delay, so 119 more make the full 120.
    Runner->RunFrames(2 * FramesPerSecond - 1);
    EXPECT_EQ(LocalX(shine), -offset) << "the pause lasts exactly two seconds";
    Runner->RunFrames(FramesPerSecond / 4);
    // 15 of the sweep's 30 frames: -3 + 6 * 0.5 = 0.
    EXPECT_NEAR(LocalX(shine), 0, 1e-3f) << "halfway from -offset to +offset";
}

TEST_F(TweenTest, HandleOperationsRestartRewindAndComplete) {
    GameObject& box = MakeObject("Box");
    int completes = 0;
    // Auto-kill is off because the test goes on using the handle after completion; otherwise the
    // later Restart would find nothing to act on.
    Tween tween = Tweens::LocalMoveX(box.GetTransform(), 10, 1.0f)
                      .SetEase(Ease::Linear)
                      .SetAutoKill(false)
                      .OnComplete([&] { ++completes; });
    Runner->RunFrames(FramesPerSecond / 2);

    tween.Rewind();
    EXPECT_EQ(LocalX(box), 0);
    Runner->RunFrames(10);
    EXPECT_EQ(LocalX(box), 0) << "a rewound tween is paused";
    EXPECT_FALSE(tween.IsPlaying());

    tween.Complete();
    tween.Complete();
    EXPECT_EQ(LocalX(box), 10);
    // The second Complete finds the tween already at its end and must not report again. The count
    // rises to 2 only after Restart has played it through once more.
    EXPECT_EQ(completes, 1);
    EXPECT_TRUE(tween.IsComplete());
    EXPECT_TRUE(tween.IsActive()) << "without auto-kill a completed tween stays";

    tween.Restart();
    EXPECT_EQ(LocalX(box), 0);
    Runner->RunFrames(FramesPerSecond);
    EXPECT_EQ(LocalX(box), 10);
    EXPECT_EQ(completes, 2);

    tween.Kill();
    EXPECT_FALSE(tween.IsActive());
    // After Kill the handle is dead, so Restart must not bring the box back to 0.
    tween.Restart();
    Runner->RunFrames(10);
    EXPECT_EQ(LocalX(box), 10);
}

TEST_F(TweenTest, KilledSlotsAreReusedWithoutWakingOldHandles) {
    GameObject& box = MakeObject("Box");
    Tween old = Tweens::LocalMoveX(box.GetTransform(), 10, 1.0f);
    old.Kill();
    // Gives the engine a frame to clear the killed tween away, so that its slot is free when the
    // next one is created.
    Runner->StepFrame();
    Tween fresh = Tweens::LocalMoveX(box.GetTransform(), -10, 1.0f);
    EXPECT_TRUE(fresh.IsActive());
    EXPECT_FALSE(old.IsActive());
    // Called through the dead handle on purpose. If handles were told apart by slot alone, this
    // would pause the new tween.
    old.Pause();
    EXPECT_TRUE(fresh.IsPlaying()) << "the old handle must not reach the new tween in its slot";
}
