#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "platform/tween/TweenEngine.hpp"
#include "platform/tween/Tweens.hpp"

using namespace Engine;

namespace {

using InPlaceTweenTest = EngineTest;

// A float written in place runs in the engine's batch once it is simply running; one written through a
// setter always runs through the pool. Both must show the same values on every frame.
struct Twin {
    float InPlace = 0;
    float ThroughSetter = 0;
    Tween InPlaceTween;
};

Twin* MakeTwin(std::vector<Twin>& twins, Ease ease, int loops, LoopType loop, float duration) {
    Twin& twin = twins.emplace_back();
    twin.InPlaceTween = Tweens::ToFloat(twin.InPlace, 10, duration).SetEase(ease).SetLoops(loops, loop);
    Tweens::ToFloat([&twin] { return twin.ThroughSetter; }, [&twin](float v) { twin.ThroughSetter = v; }, 10,
                    duration)
        .SetEase(ease)
        .SetLoops(loops, loop);
    return &twin;
}

} // namespace

TEST_F(InPlaceTweenTest, BatchedFloatsMatchThePoolThroughLoopsAndEases) {
    std::vector<Twin> twins;
    twins.reserve(16);
    // Mixed eases side by side, so runs of equal eases in the batch start and end in odd places.
    const Ease eases[] = {Ease::OutQuad,   Ease::OutQuad, Ease::Linear,   Ease::InOutSine, Ease::OutQuad,
                          Ease::OutBounce, Ease::InQuad,  Ease::OutCubic, Ease::OutElastic};
    for (Ease ease : eases)
        MakeTwin(twins, ease, 3, LoopType::Yoyo, 0.5f);
    MakeTwin(twins, Ease::Linear, -1, LoopType::Restart, 0.3f);
    MakeTwin(twins, Ease::OutQuad, 2, LoopType::Restart, 0.25f);

    for (int frame = 0; frame < 120; ++frame) {
        Runner->StepFrame();
        for (size_t i = 0; i < twins.size(); ++i)
            ASSERT_NEAR(twins[i].InPlace, twins[i].ThroughSetter, 1e-5f)
                << "tween " << i << ", frame " << frame;
    }
    EXPECT_FALSE(twins.back().InPlaceTween.IsActive()) << "two loops of 0.25 s are over";
    EXPECT_TRUE(twins[twins.size() - 2].InPlaceTween.IsPlaying()) << "endless loops go on";
}

TEST_F(InPlaceTweenTest, OperationsReachABatchedTween) {
    float value = 0;
    int completes = 0;
    Tween tween = Tweens::ToFloat(value, 10, 1.0f).SetEase(Ease::Linear).OnComplete([&] { ++completes; });
    Runner->RunFrames(30);
    EXPECT_NEAR(value, 5, 1e-3f);
    EXPECT_NEAR(tween.GetElapsed(), 0.5f, 1e-4f);

    tween.Pause();
    Runner->RunFrames(10);
    EXPECT_NEAR(value, 5, 1e-3f);
    tween.Play();
    Runner->RunFrames(15);
    EXPECT_NEAR(value, 7.5f, 1e-3f);

    tween.Rewind();
    EXPECT_EQ(value, 0);
    tween.Restart();
    Runner->RunFrames(60);
    EXPECT_EQ(value, 10);
    EXPECT_EQ(completes, 1);
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0);
}

TEST_F(InPlaceTweenTest, KillAllAndCallbacksReachBatchedTweens) {
    float a = 0;
    float b = 0;
    Tween batched = Tweens::ToFloat(a, 10, 1.0f);
    // A pool tween whose update kills the batched one from inside the frame.
    int frames = 0;
    Tweens::ToFloat(b, 10, 1.0f).OnUpdate([&] {
        if (++frames == 20)
            batched.Kill();
    });
    Runner->RunFrames(30);
    const float stopped = a;
    Runner->RunFrames(10);
    EXPECT_EQ(a, stopped);
    EXPECT_FALSE(batched.IsActive());
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 1);

    float c = 0;
    Tweens::ToFloat(c, 10, 1.0f);
    Runner->RunFrames(5);
    Tweens::KillAll();
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0);
    const float cStopped = c;
    Runner->RunFrames(5);
    EXPECT_EQ(c, cStopped);
}

TEST_F(InPlaceTweenTest, ACompletionMayStopBatchedTweensEndingInTheSameFrame) {
    // Three floats end on the same frame; whichever completes first kills one of the others and pauses
    // the last, so exactly one completion is reported.
    float values[3] = {0, 0, 0};
    Tween tweens[3];
    for (int i = 0; i < 3; ++i)
        tweens[i] = Tweens::ToFloat(values[i], 10, 0.5f).SetAutoKill(false);
    Runner->RunFrames(5);
    int completes = 0;
    for (int i = 0; i < 3; ++i)
        tweens[i].OnComplete([&tweens, &completes, i] {
            ++completes;
            tweens[(i + 1) % 3].Kill();
            tweens[(i + 2) % 3].Pause();
        });
    Runner->RunFrames(40);
    EXPECT_EQ(completes, 1);
    int completed = 0, killed = 0, paused = 0;
    for (const Tween& tween : tweens) {
        completed += tween.IsComplete() ? 1 : 0;
        killed += tween.IsActive() ? 0 : 1;
        paused += tween.IsActive() && !tween.IsComplete() && !tween.IsPlaying() ? 1 : 0;
    }
    EXPECT_EQ(completed, 1);
    EXPECT_EQ(killed, 1);
    EXPECT_EQ(paused, 1);
}
