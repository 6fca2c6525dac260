/*
 * Checks, on simulated frames, the loop that moves a button's highlight: wait, sweep sideways to
 * +offset, jump to -offset, repeat. MakeButton builds the scene, Track records the highlight's x
 * frame by frame, and Pauses turns those samples into pause lengths. The tests step one frame
 * after building the button and start timing from there.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Scene.hpp"
#include "ui/ShinyButtonEffect.hpp"

namespace {

constexpr double Frame = Engine::HeadlessRunner::FrameSeconds;

class ShinyButtonEffectTest : public EngineTest {
protected:
    // A button with its highlight child at local x 30.
    ShinyButtonEffect& MakeButton(ShinyButtonEffect::Setup setup) {
        ShinyButtonEffect* effect = nullptr;
        LoadTestScene("button", [&](Engine::Scene& scene) {
            Engine::GameObject& button = scene.CreateObject("PlayButton", Engine::TransformKind::Rect);
            Engine::GameObject& shine = button.CreateChild("Shine", Engine::TransformKind::Rect);
            // An x of 30 is neither 0 nor an offset used below, so a highlight still at its
            // authored place can be told from one the loop has moved.
            shine.GetTransform().SetLocalPosition({30, 4, 0});
            effect = &button.AddComponent<ShinyButtonEffect>(setup);
            effect->ShinyEffect = shine.GetTransform();
        });
        return *effect;
    }
    static float X(ShinyButtonEffect& effect) { return effect.ShinyEffect->GetLocalPosition().x; }

    // The highlight's x after each frame.
    std::vector<float> Track(ShinyButtonEffect& effect, double seconds) {
        std::vector<float> xs;
        for (int i = 0; i < static_cast<int>(seconds / Frame); ++i) {
            Runner->StepFrame();
            xs.push_back(X(effect));
        }
        return xs;
    }

    // Lengths in seconds of the pauses at the near side (-offset) between sweeps.
    static std::vector<double> Pauses(const std::vector<float>& xs, float offset) {
        std::vector<double> pauses;
        int run = 0;
        for (float x : xs) {
            // A pause is a run of frames resting at exactly -offset. A tolerance here could count
            // the first frames of a sweep as well.
            if (x == -offset) {
                ++run;
            } else if (run > 0) {
                // A run is stored when the highlight leaves the near side, so a pause still going
                // on at the last sample is dropped instead of being reported too short.
                pauses.push_back(run * Frame);
                run = 0;
            }
        }
        return pauses;
    }
};

TEST_F(ShinyButtonEffectTest, PausesSweepsJumpsBackAndRepeats) {
    // Offset 100, a sweep of 1 s and a pause between 2 s and 2 s, so the first sweep spans seconds
    // 2 to 3.
    ShinyButtonEffect& effect = MakeButton({100, 1, 2, 2});
    Runner->StepFrame();

    Runner->RunSeconds(1.9);
    EXPECT_EQ(X(effect), 30) << "waits out the pause where it was authored";
    // 1.9 + 0.6 = 2.5 s is halfway through the sweep from 30 to 100: 30 + 70 / 2 = 65.
    Runner->RunSeconds(0.6);
    EXPECT_NEAR(X(effect), 65, 2) << "the first sweep goes linearly from the authored x";
    EXPECT_EQ(effect.ShinyEffect->GetLocalPosition().y, 4) << "only x moves";
    Runner->RunSeconds(0.6);
    EXPECT_EQ(X(effect), -100) << "jumps back to the near side";
    Runner->RunSeconds(1.8);
    EXPECT_EQ(X(effect), -100) << "and pauses there";
    // Now 5.5 s in, halfway from -100 to 100. This sweep covers 200 units a second instead of 70,
    // so a frame of slip shifts x further and the tolerance is wider.
    Runner->RunSeconds(0.6);
    EXPECT_NEAR(X(effect), 0, 7) << "later sweeps cross the whole button";

    // Many rounds later it still loops, each pause exactly the two seconds asked for.
    const std::vector<float> xs = Track(effect, 20);
    const std::vector<double> pauses = Pauses(xs, 100);
    ASSERT_GE(pauses.size(), 5u);
    for (size_t i = 1; i < pauses.size(); ++i) // the first run may have started before tracking
        EXPECT_NEAR(pauses[i], 2.0, 1.5 * Frame) << "pause " << i;
    for (float x : xs) {
        EXPECT_GE(x, -100);
        EXPECT_LE(x, 100);
    }
}

TEST_F(ShinyButtonEffectTest, EachPauseIsDrawnWithinItsBounds) {
    ShinyButtonEffect& effect = MakeButton({50, 0.5f, 0.5f, 1.5f});
    Runner->StepFrame();
    const std::vector<float> xs = Track(effect, 40);
    const std::vector<double> pauses = Pauses(xs, 50);
    // The longest round is 0.5 + 1.5 = 2 s, so 40 s hold about 20 of them and 15 leaves a margin.
    ASSERT_GE(pauses.size(), 15u);
    double shortest = 10, longest = 0;
    for (size_t i = 1; i < pauses.size(); ++i) {
        EXPECT_GE(pauses[i], 0.5 - 1.5 * Frame) << "pause " << i;
        EXPECT_LE(pauses[i], 1.5 + 1.5 * Frame) << "pause " << i;
        shortest = std::min(shortest, pauses[i]);
        longest = std::max(longest, pauses[i]);
    }
    EXPECT_GT(longest - shortest, 0.3) << "the pauses are drawn, not fixed";
}

TEST_F(ShinyButtonEffectTest, LoopEndsWithTheComponent) {
    ShinyButtonEffect& effect = MakeButton({100, 1, 0.5f, 0.5f});
    // Fetched before the component is destroyed, since effect must not be used after that; the
    // highlight is an object of its own and lives on.
    Engine::Transform& shine = *effect.ShinyEffect;
    Runner->StepFrame();
    Runner->RunSeconds(1.0);
    Engine::Destroy(&effect);
    Runner->StepFrame();
    const float x = shine.GetLocalPosition().x;
    ASSERT_GT(x, 30) << "destroyed mid-sweep";
    ASSERT_LT(x, 100);

    Runner->RunSeconds(5);
    EXPECT_EQ(shine.GetLocalPosition().x, x) << "the highlight stays where the loop left it";
}

} // namespace
