/*
 * Feeds finger and mouse events to the input device and checks what the static Input calls report
 * after each frame step. Events wait in the device until Runner->StepFrame() turns them into that
 * frame's touch list, so the touch tests work in the order queue, step, read. The device keeps a
 * finger's phases apart: a press, and the release or cancel that follows it in the same batch,
 * come out in separate frames. The mouse goes through the same path, with its left button acting
 * as finger 0.
 */
#include <gtest/gtest.h>

#include <vector>

#include "EngineFixture.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputService.hpp"

using Engine::Input;
using Engine::TouchPhase;
using Engine::Vector2;

namespace {

class InputTest : public EngineTest {
protected:
    Engine::InputDevice& Device() { return Input::Device(); }
    // Gathers the phase of each list entry with this id, in list order. A finger that is not
    // listed gives an empty vector, so comparing with a one-element vector checks both the phase
    // and that the finger is listed exactly once.
    std::vector<TouchPhase> PhasesOf(int fingerId) {
        std::vector<TouchPhase> phases;
        for (int i = 0; i < Input::TouchCount(); ++i)
            if (Input::GetTouch(i).FingerId == fingerId)
                phases.push_back(Input::GetTouch(i).Phase);
        return phases;
    }
};

// Records what game code sees in its update, which runs after the input step of the same frame.
class TouchRecorder : public Engine::MonoBehaviour {
public:
    // One entry per Update call, so Frames[n] holds the touches of the nth step after the object
    // was created.
    std::vector<std::vector<Engine::Touch>> Frames;
    void Update() override {
        // The touches are copied by value, so later steps cannot alter what was recorded.
        std::vector<Engine::Touch> frame;
        for (int i = 0; i < Input::TouchCount(); ++i)
            frame.push_back(Input::GetTouch(i));
        Frames.push_back(frame);
    }
};

TEST_F(InputTest, PhasesFollowPressMoveHoldAndRelease) {
    Device().Press(3, {100, 200});
    Runner->StepFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    // A copy of the list entry: it does not follow later steps and has to be fetched again after
    // each one.
    Engine::Touch touch = Input::GetTouch(0);
    EXPECT_EQ(touch.FingerId, 3);
    EXPECT_EQ(touch.Phase, TouchPhase::Began);
    EXPECT_EQ(touch.Position, Vector2(100, 200));
    // A finger that has just gone down has no earlier position, so its delta is zero wherever it
    // lands.
    EXPECT_EQ(touch.DeltaPosition, Vector2(0, 0));

    Device().MoveTo(3, {110, 190});
    Device().MoveTo(3, {130, 180}); // moves within one frame coalesce into one delta
    Runner->StepFrame();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.Phase, TouchPhase::Moved);
    EXPECT_EQ(touch.Position, Vector2(130, 180));
    // The delta runs from the position at the previous step, not from the previous event: (130,
    // 180) - (100, 200) = (30, -20), where the second move alone would give (20, -10).
    EXPECT_EQ(touch.DeltaPosition, Vector2(30, -20));

    Runner->StepFrame();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.Phase, TouchPhase::Stationary);
    EXPECT_EQ(touch.DeltaPosition, Vector2(0, 0));

    // Released without a position, the finger ends where it last was.
    Device().Release(3);
    Runner->StepFrame();
    touch = Input::GetTouch(0);
    EXPECT_EQ(touch.Phase, TouchPhase::Ended);
    EXPECT_EQ(touch.Position, Vector2(130, 180));

    // An ended touch stays listed for one frame, and the next step drops it.
    Runner->StepFrame();
    EXPECT_EQ(Input::TouchCount(), 0);
}

TEST_F(InputTest, EventsQueuedTogetherEachGetTheirOwnFrame) {
    // A tap injected between two frames must still show both its Began and its Ended.
    Device().Press(0, {10, 10});
    Device().MoveTo(0, {20, 10});
    Device().Release(0, {30, 10});
    Device().Press(0, {50, 50});
    std::vector<TouchPhase> seen;
    std::vector<Vector2> where;
    // The four events fill three frames; the last two steps show that the second press is then
    // simply held.
    for (int frame = 0; frame < 5; ++frame) {
        Runner->StepFrame();
        // A frame with no touch, or with the old and new finger 0 side by side, is not recorded.
        // Either would leave fewer than five entries and fail the comparisons below.
        if (Input::TouchCount() == 1) {
            seen.push_back(Input::GetTouch(0).Phase);
            where.push_back(Input::GetTouch(0).Position);
        }
    }
    // The move and the release share a frame (a lift reports where the finger lifted); the second press
    // waits for the frame after the release.
    EXPECT_EQ(seen, (std::vector<TouchPhase>{TouchPhase::Began, TouchPhase::Ended, TouchPhase::Began,
                                             TouchPhase::Stationary, TouchPhase::Stationary}));
    EXPECT_EQ(where, (std::vector<Vector2>{{10, 10}, {30, 10}, {50, 50}, {50, 50}, {50, 50}}));
}

TEST_F(InputTest, FingersKeepTheOrderTheyWentDownAndEndIndependently) {
    Device().Press(7, {1, 1});
    Runner->StepFrame();
    Device().Press(2, {2, 2});
    Runner->StepFrame();
    ASSERT_EQ(Input::TouchCount(), 2);
    // Finger 7 comes first although its id is higher: the index follows the order of pressing, not
    // the id.
    EXPECT_EQ(Input::GetTouch(0).FingerId, 7);
    EXPECT_EQ(Input::GetTouch(1).FingerId, 2);
    EXPECT_EQ(PhasesOf(2), std::vector<TouchPhase>{TouchPhase::Began});

    Device().Cancel(7);
    Runner->StepFrame();
    EXPECT_EQ(PhasesOf(7), std::vector<TouchPhase>{TouchPhase::Canceled});
    EXPECT_EQ(PhasesOf(2), std::vector<TouchPhase>{TouchPhase::Stationary});
    Runner->StepFrame();
    // Once the canceled finger has had its frame it leaves the list, and finger 2 moves from index
    // 1 to 0. An index is therefore no lasting handle on a finger; FingerId is.
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 2);
}

TEST_F(InputTest, CancelAllEndsEveryFingerDownAtThatPoint) {
    Device().Press(1, {1, 1});
    Runner->StepFrame();
    Device().Press(4, {4, 4}); // goes down in the same batch: still canceled, a frame after its Began
    Device().CancelAll();
    Device().Press(6, {6, 6}); // after the cancel: stays down
    // Finger 1 showed its Began a step earlier, so its cancel appears now, while finger 4 has to
    // show its Began first.
    Runner->StepFrame();
    EXPECT_EQ(PhasesOf(1), std::vector<TouchPhase>{TouchPhase::Canceled});
    EXPECT_EQ(PhasesOf(4), std::vector<TouchPhase>{TouchPhase::Began});
    EXPECT_EQ(PhasesOf(6), std::vector<TouchPhase>{TouchPhase::Began});
    Runner->StepFrame();
    EXPECT_TRUE(PhasesOf(1).empty());
    EXPECT_EQ(PhasesOf(4), std::vector<TouchPhase>{TouchPhase::Canceled});
    EXPECT_EQ(PhasesOf(6), std::vector<TouchPhase>{TouchPhase::Stationary});
}

TEST_F(InputTest, UpdateSeesTheTouchListOfItsOwnFrame) {
    auto& scene =
        LoadTestScene("touch", [](Engine::Scene& s) { s.CreateObject("rec").AddComponent<TouchRecorder>(); });
    auto* recorder = scene.GetRootObjects()[0]->GetComponent<TouchRecorder>();
    Runner->StepFrame();
    Device().Press(1, {5, 6});
    Runner->StepFrame();
    Device().Release(1);
    Runner->StepFrame();
    // Three steps, three updates: nothing, Began, Ended. A list that reached Update a frame late
    // would leave Frames[1] empty.
    ASSERT_EQ(recorder->Frames.size(), 3u);
    EXPECT_TRUE(recorder->Frames[0].empty());
    ASSERT_EQ(recorder->Frames[1].size(), 1u);
    EXPECT_EQ(recorder->Frames[1][0].Phase, TouchPhase::Began);
    ASSERT_EQ(recorder->Frames[2].size(), 1u);
    EXPECT_EQ(recorder->Frames[2][0].Phase, TouchPhase::Ended);
}

TEST_F(InputTest, MouseLeftButtonIsFingerZero) {
    Device().MoveMouse({40, 60});
    Runner->StepFrame();
    EXPECT_EQ(Input::TouchCount(), 0); // hovering is not a touch
    EXPECT_EQ(Input::MousePosition(), Engine::Vector3(40, 60, 0));
    EXPECT_FALSE(Input::GetMouseButton(0));

    // The button event carries no position, so the touch starts where the mouse last moved to.
    Device().SetMouseButton(0, true);
    Runner->StepFrame();
    ASSERT_EQ(Input::TouchCount(), 1);
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    EXPECT_EQ(Input::GetTouch(0).Position, Vector2(40, 60));
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));

    Device().MoveMouse({45, 70});
    Runner->StepFrame();
    EXPECT_FALSE(Input::GetMouseButtonDown(0));
    EXPECT_TRUE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Moved);
    EXPECT_EQ(Input::GetTouch(0).DeltaPosition, Vector2(5, 10));

    Device().SetMouseButton(0, false);
    Runner->StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(0));
    EXPECT_FALSE(Input::GetMouseButton(0));
    EXPECT_EQ(Input::GetTouch(0).Phase, TouchPhase::Ended);
    Runner->StepFrame();
    EXPECT_FALSE(Input::GetMouseButtonUp(0));

    // A finger 0 from a touch screen reads as the mouse too.
    Device().Press(0, {300, 400});
    Runner->StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(0));
    EXPECT_EQ(Input::MousePosition(), Engine::Vector3(300, 400, 0));
}

TEST_F(InputTest, OtherMouseButtonsKeepTheirOwnEdges) {
    // Both edges are queued before one step, and like a quick tap they are spread over two frames,
    // so neither is lost.
    Device().SetMouseButton(1, true);
    Device().SetMouseButton(1, false);
    Runner->StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonDown(1));
    EXPECT_EQ(Input::TouchCount(), 0);
    Runner->StepFrame();
    EXPECT_TRUE(Input::GetMouseButtonUp(1));
    EXPECT_FALSE(Input::GetMouseButton(1));
    EXPECT_FALSE(Input::GetMouseButton(7));
}

// On the default 720-wide screen this splits at the middle: x = 100 is interface, x = 500 is not.
struct LeftHalfIsUI : Engine::IScreenHitTester {
    bool IsOverUI(Vector2 point) override { return point.x < 360; }
};

TEST_F(InputTest, TouchRemembersWhetherItWentDownOnTheInterface) {
    LeftHalfIsUI hitTester;
    auto& service = Runtime->Service<Engine::InputService>();
    service.SetUIHitTester(&hitTester);
    Device().Press(1, {100, 100});
    Device().Press(2, {500, 100});
    Runner->StepFrame();
    EXPECT_TRUE(service.FindTouch(1)->BeganOverUI);
    EXPECT_FALSE(service.FindTouch(2)->BeganOverUI);
    // Sliding off the element does not free the finger for world gestures.
    Device().MoveTo(1, {600, 100});
    // At x = 600 the hit tester would now answer no, yet the flag keeps the answer from the press.
    Runner->StepFrame();
    EXPECT_TRUE(service.FindTouch(1)->BeganOverUI);
    // The service was given the address of a local, so it is cleared before that local goes out of
    // scope.
    service.SetUIHitTester(nullptr);
}

TEST_F(InputTest, BadIndexLogsAndScreenDefaultsToPortrait) {

    // With no touches, index 0 is out of range: the call logs one error and still returns a touch,
    // with id 0. That id alone does not tell a missing touch from a real finger 0.
    EXPECT_EQ(Input::GetTouch(0).FingerId, 0);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "no touch at index 0"), 1);
    EXPECT_EQ(Input::ScreenWidth(), 720);
    EXPECT_EQ(Input::ScreenHeight(), 1280);
    Runner->SetScreenSize(1080, 1920);
    EXPECT_EQ(Input::ScreenWidth(), 1080);
}

} // namespace
