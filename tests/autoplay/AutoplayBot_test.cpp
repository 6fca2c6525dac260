/*
 * Checks how the bot taps and how it gives up, using small hand-built scenes instead of the game.
 * One test counts clicks reaching two buttons through stepped frames; the other starts a run that
 * cannot leave its first step and reads the failure from both the outcome and the bot.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "scenes/UiParts.hpp"

namespace {

using AutoplayBotTest = EngineTest;

TEST_F(AutoplayBotTest, TapsAControlThroughTheEventSystemOnlyWhileItIsOnScreen) {
    int clicks = 0;
    Engine::Ref<Engine::GameObject> control;
    LoadTestScene("controls", [&](Engine::Scene& scene) {
        Engine::GameObject& canvas = scene.CreateObject("Canvas", Engine::TransformKind::Rect);
        canvas.AddComponent<Engine::Canvas>();
        // A decoy of the same size elsewhere: the tap must land on the named control, not anywhere.
        Engine::GameObject& decoy = Pello::UiParts::Rect(canvas, "Decoy", {0.5f, 0.8f}, {0, 0}, {300, 120});
        decoy.AddComponent<Engine::Image>();
        // Adding 100 against the real button's 1 lets the total tell who was hit: 1 is one right
        // tap, 2 a double, 101 both.
        decoy.AddComponent<Engine::Button>().OnClick.AddListener([&] { clicks += 100; });
        Engine::GameObject& button =
            Pello::UiParts::Rect(canvas, "NextDayButton", {0.5f, 0.2f}, {0, 0}, {300, 120});
        button.AddComponent<Engine::Image>();
        button.AddComponent<Engine::Button>().OnClick.AddListener([&] { ++clicks; });
        control = &button;
    });
    Runner->StepFrame();
    AutoplayBot bot(*Runtime);

    ASSERT_TRUE(bot.Tap("NextDayButton"));
    // Tap returning true does not prove a click, so frames run before the listener's count is
    // read.
    Runner->RunFrames(2);
    EXPECT_EQ(clicks, 1);

    control->SetActive(false);
    EXPECT_FALSE(AutoplayBot::ControlPoint("NextDayButton").has_value());
    EXPECT_FALSE(bot.Tap("NextDayButton"));
    EXPECT_FALSE(bot.Tap("NoSuchControl"));
    // The same two frames as after the good tap, so a click from a refused one would show as 2.
    Runner->RunFrames(2);
    EXPECT_EQ(clicks, 1);
}

TEST_F(AutoplayBotTest, ARunThatCannotGoOnFailsNamingTheLevelAndTheStep) {
    // A scene without the game: the first level never comes.
    LoadTestScene("empty", [](Engine::Scene& scene) { scene.CreateObject("Nothing"); });
    AutoplayBot::Options options;
    options.FramesPerStep = 90;
    AutoplayBot bot(*Runtime, options);

    auto outcome = bot.Play(3);

    EXPECT_FALSE(outcome.Ok());
    // A failed outcome still carries its list of reports, empty here because no level was
    // finished.
    EXPECT_TRUE(outcome.Value().empty());
    EXPECT_NE(outcome.Error().find("level 1 stuck in the boot"), std::string::npos) << outcome.Error();
    EXPECT_EQ(bot.CurrentStep(), AutoplayBot::Step::Boot);
}

} // namespace
