/*
 * The tests drive the wardrobe through simulated pointer presses and compare what the player would
 * see: label texts, active outfit pieces and visible choosers. The fixture builds the screen in a
 * test scene and steps one frame before each test body. Tap sends the input, while Worn, Labels
 * and ChoosersShown read the result from the live objects. Steps within a test build on each
 * other, since the selection carries over from tap to tap.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UILayout.hpp"
#include "ui/WardrobeBuilder.hpp"

using Strings = std::vector<std::string>;
using Dress = PelloUIManager::DressType;
using Shirt = PelloUIManager::ShirtType;
using Pant = PelloUIManager::PantType;

namespace {

// The wardrobe screen on a canvas, played by tapping its controls through the event system.
class PelloUIManagerTest : public EngineTest {
protected:
    PelloUIManagerTest() {
        LoadTestScene("wardrobe", [&](Engine::Scene& scene) {
            Engine::GameObject& canvas = scene.CreateObject("Screens", Engine::TransformKind::Rect);
            canvas.AddComponent<Engine::Canvas>();
            _manager = &WardrobeBuilder::Build(canvas);
        });
        // Loading alone does not start the screen, as the pointer test below checks; this frame
        // does, so test bodies begin with a started screen.
        Runner->StepFrame();
    }

    PelloUIManager& Manager() { return *_manager; }

    void Tap(const Engine::Component& control, int times = 1) {
        // Measured once, so repeated taps all land on the same point. A failed assertion here
        // leaves only Tap, and the calling test goes on.
        const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(control.GetGameObject());
        ASSERT_TRUE(rect);
        for (int i = 0; i < times; ++i) {
            // Press and release each get their own frame, so the event system sees the pointer go
            // down and come up as two separate changes.
            Engine::Input::Device().Press(0, rect->Center());
            Runner->StepFrame();
            Engine::Input::Device().Release(0);
            Runner->StepFrame();
        }
    }

    // The outfit pieces worn now, in the mascot's order.
    Strings Worn() const {
        Strings worn;
        // The mascot is reached as the hat's parent. Names come out in child order, not the order
        // they were put on, so expected lists must follow that order too.
        const Engine::GameObject* mascot = _manager->PelloHatGO->GetParent();
        for (const auto& piece : mascot->Children())
            if (piece->IsActiveSelf())
                worn.push_back(piece->GetName());
        return worn;
    }
    // The three labels: dress, shirt, pants.
    Strings Labels() const {
        return {_manager->DressText->GetText(), _manager->ShirtText->GetText(),
                _manager->PantText->GetText()};
    }
    bool ChoosersShown() const {
        const bool shirt = _manager->ShirtPanelGO->IsActiveSelf();
        // A mismatch is reported but does not stop the test; the shirt panel's state is returned.
        EXPECT_EQ(shirt, _manager->PantPanelGO->IsActiveSelf()) << "the choosers come and go together";
        return shirt;
    }

private:
    PelloUIManager* _manager = nullptr;
};

TEST_F(PelloUIManagerTest, StartsWithNothingWornAndThePointerFree) {
    EXPECT_EQ(Labels(), (Strings{"None", "None", "None"}));
    EXPECT_EQ(Worn(), Strings{});
    EXPECT_FALSE(ChoosersShown());

    // A second wardrobe opened after something hid and captured the pointer gives it back.
    Engine::Input::SetCursorVisible(false);
    // Both pointer settings are changed from what the screen should set, so the checks below
    // cannot pass on leftover state from the fixture's own wardrobe.
    Engine::Input::SetCursorLocked(true);
    LoadTestScene("wardrobe-again", [](Engine::Scene& scene) {
        Engine::GameObject& canvas = scene.CreateObject("Screens", Engine::TransformKind::Rect);
        canvas.AddComponent<Engine::Canvas>();
        WardrobeBuilder::Build(canvas);
    });
    EXPECT_FALSE(Engine::Input::GetCursorVisible()) << "not before the screen starts";
    Runner->StepFrame();
    EXPECT_TRUE(Engine::Input::GetCursorVisible());
    EXPECT_FALSE(Engine::Input::GetCursorLocked());
}

TEST_F(PelloUIManagerTest, DressStepperStopsAtBothEnds) {
    PelloUIManager& manager = Manager();
    struct Step {
        const Engine::Component* Arrow;
        Dress Expected;
        Strings Worn;
        bool Choosers;
    };
    // The rows depend on their order: each tap starts from the outfit the previous row left. The
    // second tap on Custom proves the stop, and the step back to Dress B proves that the extra tap
    // was not counted.
    const Step steps[] = {
        {manager.DressLeftBtn.Get(), Dress::None, {}, false}, // stops at the first choice
        {manager.DressRightBtn.Get(), Dress::DressA, {"PelloDressA"}, false},
        {manager.DressRightBtn.Get(), Dress::DressB, {"PelloDressB"}, false},
        {manager.DressRightBtn.Get(), Dress::Custom, {}, true},
        {manager.DressRightBtn.Get(), Dress::Custom, {}, true}, // stops at the last, never Count
        {manager.DressLeftBtn.Get(), Dress::DressB, {"PelloDressB"}, false},
    };
    for (const Step& step : steps) {
        Tap(*step.Arrow);
        EXPECT_EQ(manager.CurDressType, step.Expected);
        EXPECT_EQ(Worn(), step.Worn) << Labels()[0];
        EXPECT_EQ(ChoosersShown(), step.Choosers) << Labels()[0];
        EXPECT_NE(Labels()[0], "Count");
    }
    // The last row stepped back from Custom, so the label must have followed the selection down as
    // well as up.
    EXPECT_EQ(Labels()[0], "Dress B");
}

TEST_F(PelloUIManagerTest, ShirtAndPantsSteppersStopAtBothEndsAndNeverShowCount) {
    PelloUIManager& manager = Manager();
    // Three taps go from None through Dress A and Dress B to Custom, the outfit that shows the
    // shirt and pants choosers.
    Tap(*manager.DressRightBtn, 3);
    ASSERT_EQ(manager.CurDressType, Dress::Custom);

    Strings pants;
    // Four taps reach Pants D and two more press against the end. The shirts below do the same
    // with three taps and two extra.
    for (int i = 0; i < 6; ++i) {
        Tap(*manager.PantRightBtn);
        pants.push_back(Labels()[2]);
    }
    EXPECT_EQ(pants, (Strings{"Pants A", "Pants B", "Pants C", "Pants D", "Pants D", "Pants D"}));
    EXPECT_EQ(Worn(), Strings{"PelloPantD"});

    Strings shirts;
    for (int i = 0; i < 5; ++i) {
        Tap(*manager.ShirtRightBtn);
        shirts.push_back(Labels()[1]);
    }
    EXPECT_EQ(shirts, (Strings{"Shirt A", "Shirt B", "Shirt C", "Shirt C", "Shirt C"}));
    // The pants were chosen first, yet the shirt is listed first because of the child order.
    EXPECT_EQ(Worn(), (Strings{"PelloShirtC", "PelloPantD"}));

    // Three taps take Shirt C back to None and two press against the end; for the pants it is four
    // and two.
    Tap(*manager.ShirtLeftBtn, 5);
    Tap(*manager.PantLeftBtn, 6);
    EXPECT_EQ(Labels(), (Strings{"Custom", "None", "None"}));
    EXPECT_EQ(manager.CurShirtType, Shirt::None);
    EXPECT_EQ(manager.CurPantType, Pant::None);
    EXPECT_EQ(Worn(), Strings{}) << "None under the custom outfit leaves the piece off";
}

TEST_F(PelloUIManagerTest, ChoosersAndPiecesOnlyForTheCustomOutfitWhichKeepsItsChoices) {
    PelloUIManager& manager = Manager();
    // Hidden choosers take no presses.
    Tap(*manager.ShirtRightBtn);
    // Tap requires a screen rectangle even for the hidden button, so the press did land where the
    // button would be and was ignored.
    EXPECT_EQ(manager.CurShirtType, Shirt::None);

    Tap(*manager.DressRightBtn, 3);
    Tap(*manager.ShirtRightBtn, 2);
    EXPECT_EQ(Labels(), (Strings{"Custom", "Shirt B", "None"}));
    EXPECT_EQ(Worn(), Strings{"PelloShirtB"}) << "shirt B alone";
    EXPECT_TRUE(ChoosersShown());
    Tap(*manager.PantRightBtn, 3);
    EXPECT_EQ(Worn(), (Strings{"PelloShirtB", "PelloPantC"}));

    // Custom steps back over Dress B to Dress A. The stored shirt and pants must survive both
    // changes.
    Tap(*manager.DressLeftBtn, 2);
    EXPECT_EQ(manager.CurDressType, Dress::DressA);
    EXPECT_EQ(Worn(), Strings{"PelloDressA"}) << "a dress hides every shirt and pants";
    EXPECT_FALSE(ChoosersShown());
    EXPECT_EQ(Labels(), (Strings{"Dress A", "Shirt B", "Pants C"})) << "the choices stay stored";

    // Two steps forward, Dress B and then Custom, with no chooser touched, so the pieces can only
    // come from the stored choices.
    Tap(*manager.DressRightBtn, 2);
    EXPECT_EQ(Worn(), (Strings{"PelloShirtB", "PelloPantC"})) << "and come back with the custom outfit";
    EXPECT_TRUE(ChoosersShown());
}

TEST_F(PelloUIManagerTest, TogglesPutEachAccessoryOnAndOff) {
    PelloUIManager& manager = Manager();
    Tap(*manager.HatToggle);
    EXPECT_TRUE(manager.HatToggle->GetIsOn());
    EXPECT_EQ(Worn(), Strings{"PelloHat"});
    Tap(*manager.ShoesToggle);
    Tap(*manager.WatchToggle);
    // The shoes were tapped before the watch; the list again follows child order.
    EXPECT_EQ(Worn(), (Strings{"PelloHat", "PelloWatch", "PelloShoes"}));
    Tap(*manager.HatToggle);
    Tap(*manager.ShoesToggle);
    EXPECT_EQ(Worn(), Strings{"PelloWatch"});

    // The accessories go with any outfit.
    Tap(*manager.DressRightBtn, 2);
    EXPECT_EQ(Worn(), (Strings{"PelloWatch", "PelloDressB"}));
    // A toggle switched from code is followed the same way.
    manager.WatchToggle->SetIsOn(false);
    // No frame is stepped after SetIsOn, so the piece must change within that call.
    EXPECT_EQ(Worn(), Strings{"PelloDressB"});
}

} // namespace
