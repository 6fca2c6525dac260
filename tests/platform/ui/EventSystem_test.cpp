#include <gtest/gtest.h>

#include "UIFixture.hpp"
#include "platform/Objects.hpp"
#include "platform/input/InputService.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/Text.hpp"

using Engine::EventSystem;
using Engine::Vector2;
using Strings = std::vector<std::string>;

namespace {

class EventSystemTest : public UITest {
protected:
    Strings TapAndTake(Vector2 point) {
        Events.clear();
        Tap(point);
        return Events;
    }
    static Strings Clicked(const std::string& name) {
        return {name + ":down", name + ":up", name + ":click"};
    }
};

TEST_F(EventSystemTest, HitsTheTopMostTargetFirst) {
    // The front canvas comes first in the hierarchy: its sort order alone must put it on top.
    Engine::GameObject& front = AddCanvas("front", 5);
    AddTarget(front, "top", {300, 300, 100, 100});
    Engine::GameObject& back = AddCanvas("back", 0);
    AddTarget(back, "low", {0, 0, 400, 400});
    Engine::GameObject& high = AddTarget(back, "high", {100, 100, 400, 400});
    Runner->StepFrame();

    struct Case {
        Vector2 Point;
        Strings Expected;
    };
    const Case cases[] = {
        {{50, 50}, Clicked("low")},    // only the first sibling is there
        {{200, 200}, Clicked("high")}, // the later sibling is drawn over the earlier
        {{350, 350}, Clicked("top")},  // the higher sort order wins over drawing order
        {{600, 600}, {}},              // nothing there
    };
    for (const Case& c : cases)
        EXPECT_EQ(TapAndTake(c.Point), c.Expected) << c.Point.x << "," << c.Point.y;

    // Not a raycast target: hits pass through to what lies behind it.
    high.GetComponent<Engine::Image>()->RaycastTarget = false;
    EXPECT_EQ(TapAndTake({200, 200}), Clicked("low"));
    // Neither is an inactive element or one on a disabled canvas.
    front.GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_EQ(EventSystem::Current().Raycast({350, 350})->GetGameObject().GetName(), "low");
    front.GetComponent<Engine::Canvas>()->SetEnabled(true);
    front.Children()[0]->SetActive(false);
    EXPECT_EQ(TapAndTake({350, 350}), Clicked("low"));
}

TEST_F(EventSystemTest, CanvasGroupsGateAndShieldInput) {
    AddTarget(AddCanvas("world-ui", 0), "behind", {0, 0, 720, 1280});
    Engine::GameObject& screen = AddRect(AddCanvas("screens", 1), "screen", {0, 0, 720, 1280});
    Engine::CanvasGroup& group = screen.AddComponent<Engine::CanvasGroup>();
    AddTarget(screen, "control", {100, 100, 200, 200});
    Runner->StepFrame();

    struct Case {
        const char* State;
        bool BlocksRaycasts;
        bool Interactable;
        Strings Expected;
    };
    const Case cases[] = {
        {"shown", true, true, Clicked("control")},
        {"fading in", false, false, Clicked("behind")},
        // Fading out: the screen still shields what is behind it, but its own controls are dead.
        {"fading out", true, false, {}},
    };
    for (const Case& c : cases) {
        group.BlocksRaycasts = c.BlocksRaycasts;
        group.Interactable = c.Interactable;
        EXPECT_EQ(TapAndTake({150, 150}), c.Expected) << c.State;
    }
    group.BlocksRaycasts = true;
    Press({150, 150});
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(0));
    EXPECT_EQ(EventSystem::Current().GetSelected(), nullptr);
    Release();
}

TEST_F(EventSystemTest, ClickOnlyWhenReleasedOverThePressedElement) {
    Engine::GameObject& canvas = AddCanvas("canvas");
    Engine::GameObject& a = AddTarget(canvas, "a", {0, 0, 100, 100});
    Engine::GameObject& b = AddTarget(canvas, "b", {200, 0, 100, 100});

    Press({50, 50});
    MoveTo({250, 50});
    Release();
    EXPECT_EQ(Events, (Strings{"a:down", "a:up"}));
    EXPECT_EQ(RecorderOf(a).LastData.PointerPress.Get(), &a);
    EXPECT_EQ(RecorderOf(a).LastData.PointerCurrent.Get(), &b);
    EXPECT_EQ(RecorderOf(a).LastData.PressPosition, Vector2(50, 50));

    Events.clear();
    Press({50, 50});
    MoveTo({250, 50});
    MoveTo({60, 40});
    Release();
    EXPECT_EQ(Events, Clicked("a"));

    Events.clear();
    Press({50, 50});
    Device().Cancel(0);
    Runner->StepFrame();
    EXPECT_EQ(Events, (Strings{"a:down", "a:up"}));

    // Sliding onto an element after going down elsewhere gives it nothing.
    Events.clear();
    Press({500, 500});
    MoveTo({50, 50});
    Release();
    EXPECT_TRUE(Events.empty());
}

TEST_F(EventSystemTest, EachFingerKeepsItsOwnPress) {
    Engine::GameObject& canvas = AddCanvas("canvas");
    AddTarget(canvas, "a", {0, 0, 100, 100});
    AddTarget(canvas, "b", {200, 0, 100, 100});
    Press({50, 50}, 1);
    Press({250, 50}, 2);
    Release(2);
    MoveTo({260, 60}, 1); // finger 1 wanders onto b: its press stays with a
    Release(1);
    EXPECT_EQ(Events, (Strings{"a:down", "b:down", "b:up", "b:click", "a:up"}));
}

TEST_F(EventSystemTest, PressesOnALabelReachTheControlAroundIt) {
    Engine::GameObject& button = AddTarget(AddCanvas("canvas"), "button", {100, 100, 300, 100});
    AddRect(button, "label", {10, 10, 280, 80}).AddComponent<Engine::Text>().SetText("NEXT");
    Runner->StepFrame();
    EXPECT_EQ(EventSystem::Current().Raycast({150, 150})->GetGameObject().GetName(), "label");
    EXPECT_EQ(TapAndTake({150, 150}), Clicked("button"));
}

TEST_F(EventSystemTest, SelectedElementGetsItsNoticeEveryFrameUntilAnotherPress) {
    Engine::GameObject& canvas = AddCanvas("canvas");
    EventRecorder& area = RecorderOf(AddTarget(canvas, "area", {0, 0, 720, 640}));

    Press({100, 100});
    EXPECT_EQ(EventSystem::Current().GetSelected(), &area.GetGameObject());
    EXPECT_EQ(area.SelectedFrames, 1); // the frame of the press already has it, after the down
    Runner->RunFrames(3);
    EXPECT_EQ(area.SelectedFrames, 4);
    Release();
    EXPECT_EQ(area.SelectedFrames, 5); // still selected after the release

    Press({100, 1000}); // outside every element: nothing is selected any more
    EXPECT_EQ(EventSystem::Current().GetSelected(), nullptr);
    Runner->RunFrames(3);
    EXPECT_EQ(area.SelectedFrames, 5);
    Release();

    // Selected by scene set-up, then hidden: a hidden element gets no notices.
    EventSystem::Current().SetSelected(&area.GetGameObject());
    Runner->StepFrame();
    EXPECT_EQ(area.SelectedFrames, 6);
    area.GetGameObject().SetActive(false);
    Runner->RunFrames(2);
    EXPECT_EQ(area.SelectedFrames, 6);
}

TEST_F(EventSystemTest, TouchesKnowWhetherTheyAreOnTheInterface) {
    AddTarget(AddCanvas("canvas"), "button", {0, 0, 100, 100});
    Device().Press(1, {50, 50});
    Device().Press(2, {500, 500});
    Runner->StepFrame();
    const auto& input = Runtime->Service<Engine::InputService>();
    // Both fingers stay in the touch list; only the flag tells them apart.
    ASSERT_EQ(Engine::Input::TouchCount(), 2);
    EXPECT_TRUE(input.FindTouch(1)->BeganOverUI);
    EXPECT_FALSE(input.FindTouch(2)->BeganOverUI);
    EXPECT_TRUE(EventSystem::Current().IsPointerOverUI(1));
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(2));

    MoveTo({500, 400}, 1);
    EXPECT_FALSE(EventSystem::Current().IsPointerOverUI(1));
    EXPECT_TRUE(input.FindTouch(1)->BeganOverUI);
}

TEST_F(EventSystemTest, HitsFollowTheCanvasScaleOnOtherScreens) {
    Runner->SetScreenSize(1080, 1920);
    AddTarget(AddCanvas("canvas"), "button", {100, 100, 100, 100});
    Runner->StepFrame();
    EXPECT_EQ(TapAndTake({160, 160}), Clicked("button")); // canvas (106.7, 106.7)
    EXPECT_TRUE(TapAndTake({120, 120}).empty());          // canvas (80, 80)
    EXPECT_EQ(TapAndTake({295, 295}), Clicked("button")); // canvas (196.7, 196.7)
}

TEST_F(EventSystemTest, ElementDestroyedWhileHeldGetsNothingMore) {
    Engine::GameObject& a = AddTarget(AddCanvas("canvas"), "a", {0, 0, 100, 100});
    Press({50, 50});
    Engine::Destroy(&a);
    Runner->StepFrame();
    Release();
    EXPECT_EQ(Events, Strings{"a:down"});
    EXPECT_EQ(EventSystem::Current().GetSelected(), nullptr);
}

} // namespace
