/*
 * Drives the tween component that scene data configures, in a loaded test scene stepped frame by
 * frame. Build puts it on a panel with two completion bindings that write to Log, so a test can
 * read the panel's position as well as the number and order of completions. The SlideX setups are
 * linear, so their positions follow directly from the frame count at 60 frames a second. Fading,
 * which needs a second object as its target, builds a scene of its own.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "TweenFakes.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/RectTransform.hpp"
#include "platform/Scene.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/tween/TweenEngine.hpp"

using namespace Engine;

namespace {

constexpr int FramesASecond = 60;

// A panel object carrying one configured tween, built the way scene data builds it.
class TweenAnimationTest : public EngineTest {
protected:
    // Places the object before the component is set up, so the tween starts from localPosition.
    // The component belongs to the scene; the fixture only keeps a pointer for X(), which
    // therefore must not be called before Build or once the panel has been destroyed.
    TweenAnimation& Build(const TweenAnimationSetup& setup, Vector3 localPosition = Vector3(0)) {
        LoadTestScene("Panel", [&](Scene& scene) {
            GameObject& object = scene.CreateObject("Panel");
            object.GetTransform().SetLocalPosition(localPosition);
            _animation = &object.AddComponent<TweenAnimation>();
            _animation->Setup(setup);
            _animation->AddOnComplete([this] { Log.push_back("first"); });
            _animation->AddOnComplete([this] { Log.push_back("second"); });
        });
        return *_animation;
    }
    float X() const { return _animation->GetGameObject().GetTransform().GetLocalPosition().x; }

    std::vector<std::string> Log;

private:
    TweenAnimation* _animation = nullptr;
};

// Describes a linear slide of one second, so a panel starting at s stands at s + (endX - s) *
// frames / 60.
TweenAnimationSetup SlideX(float endX, bool autoPlay, bool autoKill) {
    TweenAnimationSetup setup;
    setup.Kind = TweenAnimationKind::LocalMoveX;
    setup.EndValue = {endX, 0, 0};
    setup.Duration = 1;
    setup.EaseType = Ease::Linear;
    setup.AutoPlay = autoPlay;
    setup.AutoKill = autoKill;
    return setup;
}

} // namespace

TEST_F(TweenAnimationTest, AutoPlayRunsTheBindingsOnceInOrderAndRestartReplaysFromTheStart) {
    TweenAnimation& animation = Build(SlideX(10, true, true), {-2, 0, 0});
    Runner->RunFrames(FramesASecond);
    EXPECT_EQ(X(), 10);
    EXPECT_EQ(Log, (std::vector<std::string>{"first", "second"}));
    EXPECT_FALSE(animation.GetTween().IsActive()) << "auto-kill is on";
    Runner->RunFrames(10);
    EXPECT_EQ(Log.size(), 2u);

    // The tween is gone, but a restart still replays the authored slide from where it first started.
    animation.Restart();
    EXPECT_EQ(X(), -2);
    Runner->RunFrames(FramesASecond / 2);
    // Halfway from -2 to 10: -2 + 12 * 0.5 = 4.
    EXPECT_NEAR(X(), 4, 1e-3f);
    Runner->RunFrames(FramesASecond / 2);
    EXPECT_EQ(X(), 10);
    // Two bindings for each of the two runs.
    EXPECT_EQ(Log.size(), 4u);
}

TEST_F(TweenAnimationTest, WithoutAutoPlayItWaitsForPlayForwardAndRewindReturnsToTheStart) {
    // The transition word: played forward when a word shows, rewound when it goes.
    TweenAnimation& animation = Build(SlideX(5, false, false));
    Runner->RunFrames(FramesASecond);
    EXPECT_EQ(X(), 0);
    EXPECT_TRUE(Log.empty());

    animation.PlayForward();
    Runner->RunFrames(FramesASecond);
    EXPECT_EQ(X(), 5);
    EXPECT_EQ(Log.size(), 2u);

    animation.Rewind();
    EXPECT_EQ(X(), 0);
    Runner->RunFrames(10);
    EXPECT_EQ(X(), 0) << "rewound means paused";

    // Rewinding must leave the tween usable: a second run starts from 0 again and is halfway to 5
    // after 30 frames.
    animation.PlayForward();
    Runner->RunFrames(FramesASecond / 2);
    EXPECT_NEAR(X(), 2.5f, 1e-3f);
}

TEST_F(TweenAnimationTest, CompleteJumpsToTheEndAndReportsOnlyOnce) {
    // The goal hand on a first level: no slide, just at its end.
    TweenAnimation& animation = Build(SlideX(8, false, false));
    animation.Complete();
    EXPECT_EQ(X(), 8);
    // The tween is already at its end, so a second call must not run the bindings again.
    animation.Complete();
    Runner->RunFrames(FramesASecond);
    EXPECT_EQ(X(), 8);
    EXPECT_EQ(Log, (std::vector<std::string>{"first", "second"}));
}

TEST_F(TweenAnimationTest, RestartMidwayJumpsBackAndWaitsTheDelayAgain) {
    TweenAnimationSetup setup = SlideX(10, true, false);
    setup.Delay = 0.5f;
    TweenAnimation& animation = Build(setup);
    Runner->RunFrames(FramesASecond);
    // 30 of the 60 frames go into the delay, which leaves half of the slide: 10 * 0.5 = 5.
    EXPECT_NEAR(X(), 5, 1e-3f);

    animation.Restart();
    EXPECT_EQ(X(), 0);
    Runner->RunFrames(FramesASecond / 2);
    EXPECT_EQ(X(), 0) << "still in the delay";
    Runner->RunFrames(FramesASecond);
    EXPECT_EQ(X(), 10);
    // One pair of entries, because the first run was cut off before its end and only the restarted
    // one completed.
    EXPECT_EQ(Log.size(), 2u);
}

TEST_F(TweenAnimationTest, RelativeEndIsAnOffsetFromTheAuthoredPoseAndDoesNotCreep) {
    TweenAnimationSetup setup;
    setup.Kind = TweenAnimationKind::LocalMove;
    setup.EndValue = {0, 3, 0};
    setup.Relative = true;
    setup.Duration = 0.5f;
    TweenAnimation& animation = Build(setup, {1, 1, 1});
    auto position = [&] { return animation.GetGameObject().GetTransform().GetLocalPosition(); };
    Runner->RunSeconds(0.5);
    EXPECT_EQ(position(), Vector3(1, 4, 1));
    // If a restart added the offset to the current pose, three replays would lift y from 4 to 13.
    // It must stay at 1 + 3 = 4.
    for (int replay = 0; replay < 3; ++replay) {
        animation.Restart();
        Runner->RunSeconds(0.5);
    }
    EXPECT_EQ(position(), Vector3(1, 4, 1));
}

TEST_F(TweenAnimationTest, FadesAnotherObjectsAlphaAndLogsWhenNothingCanBeFaded) {
    FakeSprite* sprite = nullptr;
    TweenAnimation* fade = nullptr;
    TweenAnimation* broken = nullptr;
    LoadTestScene("Fades", [&](Scene& scene) {
        GameObject& picture = scene.CreateObject("Picture");
        sprite = &picture.AddComponent<FakeSprite>();
        GameObject& driver = scene.CreateObject("Driver");
        TweenAnimationSetup setup;
        setup.Kind = TweenAnimationKind::Fade;
        setup.Target = Ref<GameObject>(picture);
        // A fade reads the alpha to reach from the first component of the end value.
        setup.EndValue = {1, 0, 0};
        setup.Duration = 2;
        fade = &driver.AddComponent<TweenAnimation>();
        fade->Setup(setup);
        GameObject& plain = scene.CreateObject("Plain");
        // The same setup is used again with a target that has no component to fade, so the target
        // is the only difference between the two tweens.
        setup.Target = Ref<GameObject>(plain);
        broken = &driver.AddComponent<TweenAnimation>();
        broken->Setup(setup);
    });
    Runner->RunFrames(FramesASecond);
    // The setup leaves the ease at its default, so the halfway point is checked against a range
    // and not an exact value.
    EXPECT_GT(sprite->Alpha, 0.5f);
    EXPECT_LT(sprite->Alpha, 1);
    Runner->RunFrames(FramesASecond);
    EXPECT_EQ(sprite->Alpha, 1);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "fade target 'Plain' has nothing that can be faded"));
    EXPECT_FALSE(broken->GetTween().IsActive());
}

TEST_F(TweenAnimationTest, DestroyingTheObjectMidwayEndsTheTweenWithoutItsBindings) {
    TweenAnimation& animation = Build(SlideX(10, true, true));
    Runner->RunFrames(10);
    // Ten frames in, the slide is far from its end. The two seconds that follow would be enough to
    // finish it, so an empty Log means the destruction ended it.
    Destroy(&animation.GetGameObject());
    Runner->RunSeconds(2);
    EXPECT_TRUE(Log.empty());
    EXPECT_EQ(TweenEngine::Current().ActiveCount(), 0);
}

TEST_F(TweenAnimationTest, AnInstantiatedCopyGetsATweenOfItsOwn) {
    TweenAnimation& original = Build(SlideX(10, true, false));
    Runner->RunFrames(FramesASecond / 2);
    // X() goes on reading the original, since the fixture's pointer still refers to that
    // component.
    GameObject& copy = Instantiate(original.GetGameObject());
    Runner->RunFrames(FramesASecond / 2);

    EXPECT_EQ(X(), 10);
    auto* copied = copy.GetComponent<TweenAnimation>();
    ASSERT_NE(copied, nullptr);
    EXPECT_NE(copied->GetTween(), original.GetTween());
    // The original stood at 5 when it was copied. The end at 10 is absolute, so the copy has 5
    // left to cover and has done half of that after 30 frames: 7.5.
    EXPECT_NEAR(copy.GetTransform().GetLocalPosition().x, 5 + 5 * 0.5f, 1e-3f)
        << "the copy slides from where the original stood when it was copied";
}
