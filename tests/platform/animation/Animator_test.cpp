/*
 * Advances animation state machines by chosen amounts of time and checks the events they raise,
 * the pose they write and the parameters they keep. Most tests share one hand object with a
 * controller built here from literal keys, and its handlers append to one list, so order and
 * repeats both show. Play selects a state and a start time, and Update moves it on, raises the
 * events it crosses and writes the pose. Tests that need other states or transitions build their
 * own animator, and one lets the frame loop do the stepping.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Objects.hpp"
#include "platform/Time.hpp"
#include "platform/animation/Animator.hpp"

using namespace Engine;

namespace {

AnimatorState MakeState(std::string name, float length, bool loop, std::vector<AnimationEvent> events = {}) {
    AnimatorState state;
    state.Name = std::move(name);
    state.Loop = loop;
    // Taken from the state because the argument has already been moved from.
    state.Clip.Name = state.Name;
    state.Clip.Length = length;
    state.Clip.Events = std::move(events);
    return state;
}

// The print hand's shape: a lay-down that moves the hand from y 2 to y 0 and raises its events, then a
// lift back up, plus an idle loop.
AnimatorController PrintController() {
    // The events are listed out of time order (0.8, 0.1, 1.0), while the tests expect them at 0.1,
    // 0.8 and 1.0.
    AnimatorState lay =
        MakeState("LayHandOnCanvas", 1.0f, false, {{0.8f, "Print"}, {0.1f, "TriggerHaptic"}, {1.0f, "Lift"}});
    lay.SpeedParameter = "SpeedMultiplier";
    // The empty path means the animator's own object. The height falls from 2 to 0 over one
    // second, so at time t it is 2 - 2t: 0.2 at 0.9 s.
    lay.Clip.Transforms.push_back({"", {{0, {0, 2, 0}}, {1, {0, 0, 0}}}, {}, {}});
    lay.Clip.Floats.push_back({"Alpha", {{0, 0}, {1, 1}}});
    AnimatorState lift = MakeState("LiftHandAwayFromCanvas", 0.5f, false);
    // Rises 3 units in half a second, which is 6 per second: 0.75 after 0.125 s and 1.5 after 0.25
    // s.
    lift.Clip.Transforms.push_back({"", {{0, {0, 0, 0}}, {0.5f, {0, 3, 0}}}, {}, {}});
    AnimatorState idle = MakeState("Idle", 2.0f, true);
    // The path names a child object, and the last key list drives its local scale, from 1 to 3
    // over the two-second loop.
    idle.Clip.Transforms.push_back({"Finger", {}, {}, {{0, {1, 1, 1}}, {2, {3, 3, 3}}}});
    AnimatorController controller;
    // Tests that alter the controller address these by position, idle at 0 and the lay-down at 1,
    // so the order must stay.
    controller.States = {idle, lay, lift};
    controller.DefaultState = "Idle";
    controller.Floats = {{"SpeedMultiplier", 1.0f}};
    controller.Bools = {{"StopMoving", false}};
    return controller;
}

class AnimatorTest : public EngineTest {
protected:
    AnimatorTest() {
        Hand = &GameObject::Create("PrintHand");
        Hand->CreateChild("Finger");
        HandAnimator = &Hand->AddComponent<Animator>(PrintController());
        // The handlers capture the pointer by value; it points to a string literal and so stays
        // valid for as long as they are bound.
        for (const char* name : {"Print", "Lift", "TriggerHaptic", "Beat", "Tick"})
            HandAnimator->BindEvent(name, [this, name] { Fired.push_back(name); });
    }

    GameObject* Hand = nullptr;
    Animator* HandAnimator = nullptr;
    std::vector<std::string> Fired;
};

TEST_F(AnimatorTest, OneLongStepFiresEveryCrossedEventOnceInTimeOrder) {
    HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
    // From 0 to 0.9 the step crosses the events at 0.1 and 0.8 but not the one at 1.0.
    HandAnimator->Update(0.9f);
    EXPECT_EQ(Fired, (std::vector<std::string>{"TriggerHaptic", "Print"}));
    EXPECT_NEAR(Hand->GetTransform().GetLocalPosition().y, 0.2f, 1e-5f);
    // Reaching the end fires the event that sits on the last frame, once; further steps fire nothing.
    HandAnimator->Update(0.1f);
    // The state has no next state, so it is held at its end: the normalised time stays at 1 and
    // Lift is not raised again.
    HandAnimator->Update(0.5f);
    EXPECT_EQ(Fired, (std::vector<std::string>{"TriggerHaptic", "Print", "Lift"}));
    EXPECT_FLOAT_EQ(HandAnimator->GetNormalizedTime(), 1.0f);
}

TEST_F(AnimatorTest, LoopWrapFiresEventsOfEveryCycleCrossed) {
    AnimatorController controller;
    controller.States = {MakeState("Pulse", 1.0f, true, {{0.1f, "Tick"}, {0.9f, "Beat"}})};
    auto& pulse = GameObject::Create("pulse").AddComponent<Animator>(controller);
    std::vector<std::string> fired;
    pulse.BindEvent("Tick", [&] { fired.push_back("Tick"); });
    pulse.BindEvent("Beat", [&] { fired.push_back("Beat"); });

    pulse.Play("Pulse", -1, 0.8f);
    pulse.Update(0.4f); // 0.8 -> 1.2: across the wrap
    EXPECT_EQ(fired, (std::vector<std::string>{"Beat", "Tick"}));
    fired.clear();
    // In unwrapped time the step runs from 1.2 to 3.2 and meets Beat at 1.9, Tick at 2.1, Beat at
    // 2.9 and Tick at 3.1.
    pulse.Update(2.0f); // 0.2 -> 2.2: two whole cycles in one step
    EXPECT_EQ(fired, (std::vector<std::string>{"Beat", "Tick", "Beat", "Tick"}));
    // The normalised time keeps the whole cycles, 0.8 + 0.4 + 2.0 = 3.2, while the state time is
    // wrapped into the clip and reads 0.2.
    EXPECT_NEAR(pulse.GetNormalizedTime(), 3.2f, 1e-4f);
    EXPECT_NEAR(pulse.GetStateTime(), 0.2f, 1e-4f);
}

TEST_F(AnimatorTest, StepsEndingExactlyOnAnEventFireItOnce) {
    HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
    HandAnimator->Update(0.5f);
    // An event belongs to the step that ends on it; the next step starts at the same point and
    // must not raise it again.
    HandAnimator->Update(0.3f); // ends exactly on Print at 0.8
    HandAnimator->Update(0.1f);
    EXPECT_EQ(Fired, (std::vector<std::string>{"TriggerHaptic", "Print"}));
}

TEST_F(AnimatorTest, NonLoopingStateMovesToItsNextStateWithTheLeftoverTime) {
    AnimatorController controller = PrintController();
    controller.States[1].NextState = "LiftHandAwayFromCanvas";
    auto& animator = GameObject::Create("hand").AddComponent<Animator>(controller);
    int lifts = 0;
    animator.BindEvent("Lift", [&] { ++lifts; });
    // These two are crossed as well, and an event with no handler is logged as an error.
    animator.BindEvent("Print", [] {});
    animator.BindEvent("TriggerHaptic", [] {});
    animator.Play("LayHandOnCanvas", 0, 0.0f);
    // The lay-down runs at twice its speed and is done after 0.5 s; the lift has no multiplier and gets
    // the remaining 0.125 s at its own speed.
    animator.SetFloat("SpeedMultiplier", 2);
    animator.Update(0.625f);
    EXPECT_EQ(animator.GetCurrentStateName(), "LiftHandAwayFromCanvas");
    EXPECT_NEAR(animator.GetStateTime(), 0.125f, 1e-5f);
    EXPECT_NEAR(animator.GetTransform().GetLocalPosition().y, 0.75f, 1e-4f);
    // The lift has no next state, so this long step leaves it at its end; the lay-down's event is
    // not raised a second time.
    animator.Update(1.0f);
    EXPECT_EQ(lifts, 1);
    EXPECT_EQ(animator.GetCurrentStateName(), "LiftHandAwayFromCanvas");
}

// Binding a name again replaces its earlier handler; if the fixture's one were still bound too,
// Lift would be recorded twice.
TEST_F(AnimatorTest, AnEventThatPlaysAnotherStateEndsTheStepThere) {
    // The lift handler starts the lift state from inside the lay-down's own step.
    HandAnimator->BindEvent("Lift", [this] {
        Fired.push_back("Lift");
        HandAnimator->Play("LiftHandAwayFromCanvas");
    });
    HandAnimator->Play("LayHandOnCanvas", 0, 0.95f);
    // A zero step only writes the pose: at 0.95 the height is 2 - 1.9 = 0.1.
    HandAnimator->Update(0);
    ASSERT_NEAR(Hand->GetTransform().GetLocalPosition().y, 0.1f, 1e-5f);
    // The event at 1.0 comes after 0.05 s. The remaining 0.25 s is dropped rather than given to
    // the lift, so its state time is still 0 afterwards.
    HandAnimator->Update(0.3f);
    EXPECT_EQ(Fired, (std::vector<std::string>{"Lift"}));
    EXPECT_EQ(HandAnimator->GetCurrentStateName(), "LiftHandAwayFromCanvas");
    EXPECT_FLOAT_EQ(HandAnimator->GetStateTime(), 0.0f);
    // The new state's first pose is written in the same step: the hand sits on the canvas.
    EXPECT_NEAR(Hand->GetTransform().GetLocalPosition().y, 0.0f, 1e-5f);
    HandAnimator->Update(0.25f);
    EXPECT_NEAR(Hand->GetTransform().GetLocalPosition().y, 1.5f, 1e-4f);
}

TEST_F(AnimatorTest, AnEventThatDestroysTheAnimatorStopsSafely) {
    // The handler runs in the middle of a step that would go on to Print and Lift. The step has to
    // end there without touching the destroyed animator, so neither of them is recorded.
    HandAnimator->BindEvent("TriggerHaptic", [this] { DestroyImmediate(Hand); });
    HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
    HandAnimator->Update(1.0f);
    EXPECT_TRUE(Fired.empty());
}

TEST_F(AnimatorTest, StateTimeScalesWithPlaybackSpeedAndSpeedParameter) {
    struct Case {
        float Speed;
        float Multiplier;
        float Expected;
    };
    // The step of 0.1 s is multiplied by both factors: 0.5 x 2 gives 0.1 and 1 x 3 gives 0.3, and
    // a zero in either one stops the state.
    for (Case c : {Case{1, 1, 0.1f}, Case{0.5f, 2, 0.1f}, Case{1, 3, 0.3f}, Case{0, 2, 0}, Case{2, 0, 0}}) {
        // The explicit time restarts the state, so no case inherits the time of the one before.
        HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
        HandAnimator->Speed = c.Speed;
        HandAnimator->SetFloat("SpeedMultiplier", c.Multiplier);
        HandAnimator->Update(0.1f);
        EXPECT_NEAR(HandAnimator->GetStateTime(), c.Expected, 1e-6f) << c.Speed << " x " << c.Multiplier;
    }
}

TEST_F(AnimatorTest, PlayFromNormalisedTimeAndRestartRules) {
    HandAnimator->Play("LayHandOnCanvas", 0, 0.5f);
    HandAnimator->Update(0);
    EXPECT_NEAR(Hand->GetTransform().GetLocalPosition().y, 1.0f, 1e-5f);
    HandAnimator->Update(0.2f);
    // Playing the current state without a time keeps it going; with a time it restarts.
    HandAnimator->Play("LayHandOnCanvas");
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.7f, 1e-5f);
    HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
    EXPECT_FLOAT_EQ(HandAnimator->GetStateTime(), 0.0f);
    // A looping state wraps a time past its end.
    HandAnimator->Play("Idle", -1, 2.25f);
    // 2.25 cycles leave a quarter of the two-second clip, which is 0.5 s; the normalised time
    // keeps the full 2.25.
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.5f, 1e-5f);
    EXPECT_NEAR(HandAnimator->GetNormalizedTime(), 2.25f, 1e-5f);
}

TEST_F(AnimatorTest, UnknownStateLayerAndParameterAreReportedAndChangeNothing) {
    HandAnimator->Play("Missing", 0, 0.0f);
    // The state exists but the layer does not, so this request is refused as well and the default
    // state stays.
    HandAnimator->Play("LayHandOnCanvas", 2, 0.0f);
    EXPECT_EQ(HandAnimator->GetCurrentStateName(), "Idle");
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "no state named 'Missing'"));
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "no layer 2"));
    HandAnimator->SetFloat("Nope", 3);
    // The refused write did not create the parameter, and reading an unknown one gives 0.
    EXPECT_FLOAT_EQ(HandAnimator->GetFloat("Nope"), 0.0f);
    EXPECT_TRUE(Logs.Contains(LogLevel::Warning, "parameter 'Nope' does not exist"));
}

TEST_F(AnimatorTest, EventsBoundToAComponentStopWhenItIsGone) {
    struct PrintHand : MonoBehaviour {
        void Print() { ++Prints; }
        int Prints = 0;
    };
    GameObject& receiverObject = GameObject::Create("receiver");
    auto& printHand = receiverObject.AddComponent<PrintHand>();
    HandAnimator->BindEvent("Print", printHand, &PrintHand::Print);
    HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
    HandAnimator->Update(0.9f);
    EXPECT_EQ(printHand.Prints, 1);
    // Destroy only marks the object until the end of the frame, so the replay right after it meets
    // a receiver that is marked, and the one after StepFrame meets one that is torn down. Both
    // must skip the call without reporting a missing receiver.
    Destroy(&receiverObject);
    HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
    HandAnimator->Update(0.9f);
    EXPECT_EQ(printHand.Prints, 1);
    Runner->StepFrame();
    // The reference to the component is no longer valid from here on, so only the log is checked
    // after this replay.
    HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
    HandAnimator->Update(0.9f);
    EXPECT_FALSE(Logs.Contains(LogLevel::Error, "has no receiver"));
}

TEST_F(AnimatorTest, EventWithoutReceiverLogsAnError) {
    AnimatorController controller;
    controller.States = {MakeState("Once", 1.0f, false, {{0.5f, "Unbound"}})};
    auto& animator = GameObject::Create("lonely").AddComponent<Animator>(controller);
    // Without a default state or a call to Play, the controller's only state runs.
    animator.Update(1.0f);
    EXPECT_EQ(Logs.Count(LogLevel::Error, "'Unbound' of state 'Once' on 'lonely' has no receiver"), 1);
}

TEST_F(AnimatorTest, RebindAndZeroStepReturnToDefaultStateValuesAndPose) {
    Transform& finger = *Hand->GetTransform().Find("Finger");
    finger.SetLocalScale({1, 1, 1});
    HandAnimator->Update(1.0f); // idle at half its loop
    // Halfway from scale 1 to 3.
    EXPECT_NEAR(finger.GetLocalScale().x, 2.0f, 1e-5f);
    HandAnimator->SetFloat("SpeedMultiplier", 4);
    HandAnimator->SetBool("StopMoving", true);
    HandAnimator->Play("LayHandOnCanvas", 0, 0.5f);
    HandAnimator->Update(0.1f);

    // Undoes all of the changes above: the state, both parameters and the position of the hand.
    HandAnimator->Rebind();
    EXPECT_EQ(HandAnimator->GetCurrentStateName(), "Idle");
    EXPECT_FLOAT_EQ(HandAnimator->GetFloat("SpeedMultiplier"), 1.0f);
    EXPECT_FALSE(HandAnimator->GetBool("StopMoving"));
    // The lay-down moved the hand; the rebind puts it back where it stood when the animator was bound.
    EXPECT_FLOAT_EQ(Hand->GetTransform().GetLocalPosition().y, 0.0f);
    // The zero step writes the first pose of the idle state, which brings the finger back from 2
    // to 1.
    HandAnimator->Update(0);
    EXPECT_FLOAT_EQ(HandAnimator->GetStateTime(), 0.0f);
    EXPECT_NEAR(finger.GetLocalScale().x, 1.0f, 1e-6f);
}

TEST_F(AnimatorTest, ZeroStepWritesThePoseButFiresNothingAndAStartEventFiresOnTheFirstStep) {
    AnimatorController controller;
    AnimatorState state = MakeState("Go", 1.0f, false, {{0.0f, "Tick"}});
    state.Clip.Transforms.push_back({"", {{0, {5, 0, 0}}, {1, {6, 0, 0}}}, {}, {}});
    controller.States = {state};
    auto& animator = GameObject::Create("go").AddComponent<Animator>(controller);
    int ticks = 0;
    animator.BindEvent("Tick", [&] { ++ticks; });
    // Zero steps leave the event at time 0 pending, however many of them run.
    animator.Update(0);
    animator.Update(0);
    EXPECT_EQ(ticks, 0);
    EXPECT_FLOAT_EQ(animator.GetTransform().GetLocalPosition().x, 5.0f);
    // The first step with a length includes its own starting point, so it raises the event at 0;
    // the second one starts at 0.1 and does not.
    animator.Update(0.1f);
    animator.Update(0.1f);
    EXPECT_EQ(ticks, 1);
}

TEST_F(AnimatorTest, BoolTransitionsAndFloatChannels) {
    AnimatorController controller = PrintController();
    controller.States.push_back(MakeState("Still", 1.0f, true));
    // A transition names its target, the parameter it watches and the value that parameter must
    // have.
    controller.States[0].Transitions.push_back({"Still", "StopMoving", true});
    controller.States.back().Transitions.push_back({"Idle", "StopMoving", false});
    auto& animator = GameObject::Create("idle").AddComponent<Animator>(controller);
    animator.SetBool("StopMoving", true);
    // The switch happens within the step, long before the two-second idle clip is over.
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Still");
    animator.SetBool("StopMoving", false);
    animator.Update(0.1f);
    EXPECT_EQ(animator.GetCurrentStateName(), "Idle");

    // Starts outside the channel's range of 0 to 1, so a setter that is never called would show.
    float alpha = -1;
    HandAnimator->BindProperty("Alpha", [&](float value) { alpha = value; });
    HandAnimator->Play("LayHandOnCanvas", 0, 0.25f);
    HandAnimator->Update(0);
    EXPECT_NEAR(alpha, 0.25f, 1e-6f);
}

TEST_F(AnimatorTest, TheAnimationPhaseAdvancesEnabledAnimatorsOnScaledTime) {
    Time::SetTimeScale(0.5f);
    HandAnimator->Play("LayHandOnCanvas", 0, 0.0f);
    Runner->RunFrames(30); // half a second of real time, a quarter of game time
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.25f, 1e-4f);
    HandAnimator->SetEnabled(false);
    Runner->RunFrames(30);
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.25f, 1e-4f);
    Hand->SetActive(true);
    HandAnimator->SetEnabled(true);
    // The component is enabled this time, but its object is inactive, and that alone holds the
    // state time still.
    Hand->SetActive(false);
    Runner->RunFrames(30);
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.25f, 1e-4f);
    Hand->SetActive(true);
    Runner->RunFrames(30);
    // The pauses did not restart the state: it goes on from 0.25 and gains another quarter second
    // of game time.
    EXPECT_NEAR(HandAnimator->GetStateTime(), 0.5f, 1e-4f);
}

TEST_F(AnimatorTest, ACopyKeepsItsStateButBindsItsOwnReceivers) {
    HandAnimator->Play("LayHandOnCanvas", 0, 0.5f);
    GameObject& copy = Instantiate(*Hand);
    auto* copied = copy.GetComponent<Animator>();
    ASSERT_NE(copied, nullptr);
    EXPECT_EQ(copied->GetCurrentStateName(), "LayHandOnCanvas");
    // Takes the copy from 0.5 to 0.9, across Print at 0.8. The original's handler is not bound to
    // the copy, so the list stays empty and the missing receiver is logged.
    copied->Update(0.4f);
    EXPECT_TRUE(Fired.empty());
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "'Print' of state 'LayHandOnCanvas'"));
    EXPECT_NEAR(copy.GetTransform().GetLocalPosition().y, 0.2f, 1e-5f);
}

} // namespace
