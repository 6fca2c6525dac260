// A finger put down on the screen while the camera flies to the canvas: kept down, it lays the hand on
// the canvas as soon as the hold area is there; lifted before that, it starts nothing.
#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <string>

#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "paint/PaintManager.hpp"
#include "paint/TapAndHold.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputDevice.hpp"

namespace {

constexpr int Finger = 7;

const TapAndHold* HoldArea() {
    const TapAndHold* area = Engine::FindFirstObjectOfType<TapAndHold>();
    return area != nullptr && area->GetGameObject().IsActiveInHierarchy() ? area : nullptr;
}

struct HeldPress {
    const char* Name;
    // Lifted while the camera is still flying, before the hold area is there.
    bool LiftedInFlight;
};

void PrintTo(const HeldPress& press, std::ostream* out) {
    *out << press.Name;
}

class HeldPressStepTwo : public ::testing::TestWithParam<HeldPress> {};

TEST_P(HeldPressStepTwo, OnlyAFingerStillDownWhenTheHoldAreaAppearsLaysTheHandDown) {
    const HeldPress& press = GetParam();
    TempFolder folder;
    std::unique_ptr<Engine::Runtime> game = StartGame(9, folder.Path());
    Engine::HeadlessRunner runner(*game);
    AutoplayBot bot(*game);
    // The bot plays step one and presses NEXT; the camera is on its way once the button is gone.
    int frames = 0;
    while (frames++ < 60 * 120 &&
           !(bot.CurrentStep() == AutoplayBot::Step::StepTwoButton && bot.FramesInStep() > 10 &&
             !AutoplayBot::ControlPoint("StepTwoButton").has_value())) {
        bot.BeforeFrame();
        runner.StepFrame();
    }
    ASSERT_EQ(bot.CurrentStep(), AutoplayBot::Step::StepTwoButton);
    ASSERT_EQ(HoldArea(), nullptr) << "still in the flight";

    // From here on only this finger touches the screen, in the middle, where the hold area comes.
    Engine::InputDevice& device = Engine::Input::Device();
    const Engine::Vector2 middle(Engine::Input::ScreenWidth() * 0.5f, Engine::Input::ScreenHeight() * 0.5f);
    device.Press(Finger, middle);
    runner.StepFrame();
    if (press.LiftedInFlight) {
        runner.RunSeconds(0.1);
        ASSERT_EQ(HoldArea(), nullptr) << "lifted before the area is there";
        device.Release(Finger);
    }
    int flight = 0;
    while (HoldArea() == nullptr && flight++ < 60 * 10)
        runner.StepFrame();
    ASSERT_NE(HoldArea(), nullptr) << "step two got ready";
    EXPECT_FALSE(PaintManager::Instance().GetDownAnimationStatus()) << "nothing before the area is there";

    int wait = 0;
    while (!PaintManager::Instance().GetDownAnimationStatus() && wait++ < 60 * 2)
        runner.StepFrame();
    if (press.LiftedInFlight) {
        EXPECT_FALSE(PaintManager::Instance().GetDownAnimationStatus()) << "no lay-down without a finger";
        EXPECT_FALSE(HoldArea()->GetPressedStatus());
    } else {
        EXPECT_TRUE(PaintManager::Instance().GetDownAnimationStatus())
            << "the held finger lays the hand down";
        EXPECT_LE(wait, 5) << "as soon as the area is there, frames after it appeared: " << wait;
        EXPECT_TRUE(HoldArea()->GetPressedStatus());
        // Kept down, it prints the hand and lifts it, as a press made in step two does.
        int print = 0;
        while (!PaintManager::Instance().GetLiftStatus() && print++ < 60 * 20)
            runner.StepFrame();
        EXPECT_TRUE(PaintManager::Instance().GetLiftStatus()) << "the held finger printed the hand";
        device.Release(Finger);
    }
    game->Quit();
}

const HeldPress HeldPresses[] = {{"held", false}, {"lifted_in_flight", true}};

INSTANTIATE_TEST_SUITE_P(Presses, HeldPressStepTwo, ::testing::ValuesIn(HeldPresses),
                         [](const ::testing::TestParamInfo<HeldPress>& info) { return info.param.Name; });

} // namespace
