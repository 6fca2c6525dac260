/*
 * Plays the game scene headlessly and checks that its buttons, hold area, popups and menus lead
 * where they should. The tests start by running frames until the game has begun, then find objects
 * by their path in the scene. Buttons are mostly fired by invoking their handlers directly, while
 * the hold area and one toggle are driven with pointer events or touches. Game progress lives in
 * singletons such as the UI manager, game manager and profile, so the checks read those as well as
 * the scene objects. Steps within a test build on each other: a later panel or popup exists on
 * screen only because the earlier ones ran.
 */
#include <gtest/gtest.h>

#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "PelloGameFixture.hpp"
#include "data/TransitionType.hpp"
#include "game/GameManager.hpp"
#include "paint/PaintManager.hpp"
#include "paint/TapAndHold.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Objects.hpp"
#include "platform/input/Input.hpp"
#include "platform/input/InputDevice.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/EventHandlers.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Graphic.hpp"
#include "platform/ui/GraphicRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "platform/ui/Toggle.hpp"
#include "platform/ui/UILayout.hpp"
#include "player/Profile.hpp"
#include "scenes/PrintStage.hpp"
#include "ui/LocationProgressBarPopup.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/MenuScreenType.hpp"
#include "ui/PopupScreenType.hpp"
#include "ui/ProgressBar.hpp"
#include "ui/TransitionPopup.hpp"
#include "ui/UIManager.hpp"

namespace {

// The scene's own bindings, driven the way its controls and animations fire them: the step-two button,
// the hold area with the print hand's events, the step-three post, the win screen and the next level.
class GameSceneControlsTest : public PelloGameTest {
protected:
    // Calls the button's handler directly, with no raycast, so the click lands even if another
    // element covers the button. Use Tap where it matters which element receives the touch. A
    // failed ASSERT here leaves only this helper, and the calling test carries on.
    void Click(const std::vector<std::string>& path) {
        Engine::GameObject* object = FindInGame(path);
        ASSERT_NE(object, nullptr) << path.back();
        ASSERT_TRUE(object->IsActiveInHierarchy()) << path.back() << " is not on screen";
        object->GetComponent<Engine::Button>()->OnClick.Invoke();
    }
    // False stands for both a missing object and an inactive one. Canvas state and group alpha
    // play no part, so an active object may still be invisible; Drawn answers that question.
    bool Active(const std::vector<std::string>& path) const {
        Engine::GameObject* object = FindInGame(path);
        return object != nullptr && object->IsActiveInHierarchy();
    }
    // Holds the area for the given game time, with the per-frame notice the event system sends the
    // selected element.
    void Hold(TapAndHold& area, double seconds) {
        Engine::PointerEventData press;
        area.OnPointerDown(press);
        Engine::BaseEventData selected;
        // The time is rounded up to whole frames: a hold shorter than one frame still steps one,
        // and zero seconds presses and releases without stepping. The notice goes out before the
        // step, so the area has heard of the hold when the frame runs.
        for (double held = 0.0; held < seconds; held += Engine::HeadlessRunner::FrameSeconds) {
            area.OnUpdateSelected(selected);
            Runner->StepFrame();
        }
        Engine::PointerEventData release;
        area.OnPointerUp(release);
    }
    // The UI elements under the object that the renderer draws this frame: in the draw list, not wholly
    // clear once their groups' alpha is applied, and a label with something to say.
    int Drawn(const std::vector<std::string>& path) const {
        const Engine::GameObject* root = FindInGame(path);
        EXPECT_NE(root, nullptr) << path.back();
        const auto* registry = Runtime->FindService<Engine::GraphicRegistry>();
        // EXPECT_NE does not stop the function, so the null root has to be caught here before it
        // is dereferenced below.
        if (root == nullptr || registry == nullptr)
            return 0;
        int drawn = 0;
        for (const Engine::Graphic* graphic : registry->InDrawOrder()) {
            const auto* label = dynamic_cast<const Engine::Text*>(graphic);
            // The cast gives null for graphics that are not text, so the empty-label rule applies
            // to labels alone. An image counts as soon as its effective alpha is above zero.
            if (graphic->EffectiveColor().A > 0.0f && (label == nullptr || !label->GetText().empty()) &&
                IsUnder(graphic->GetGameObject(), *root))
                ++drawn;
        }
        return drawn;
    }
    // Walks up the parents and compares addresses, starting with the object itself, so an object
    // counts as being under itself. Drawn relies on that to include a graphic sitting on the root.
    static bool IsUnder(const Engine::GameObject& object, const Engine::GameObject& ancestor) {
        for (const Engine::GameObject* up = &object; up != nullptr; up = up->GetParent())
            if (up == &ancestor)
                return true;
        return false;
    }
    // The element a touch at the object's centre lands on.
    const Engine::GameObject* HitAtCentreOf(const std::vector<std::string>& path) const {
        const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(*FindInGame(path));
        EXPECT_TRUE(rect) << path.back();
        // The raycast picks whatever is on top at that point, which may belong to another screen
        // entirely. Null means that no rectangle was found or that the touch hit nothing.
        const Engine::Graphic* hit = rect ? Engine::EventSystem::Current().Raycast(rect->Center()) : nullptr;
        return hit != nullptr ? &hit->GetGameObject() : nullptr;
    }
    void Tap(const std::vector<std::string>& path) {
        const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(*FindInGame(path));
        ASSERT_TRUE(rect) << path.back();
        // Goes through the input device, so the event system decides who gets the touch. Press and
        // release each get a frame of their own, so that both states are seen.
        Engine::Input::Device().Press(0, rect->Center());
        Runner->StepFrame();
        Engine::Input::Device().Release(0);
        Runner->StepFrame();
    }
    bool VictoryShown() const {
        Velto::UI::UIManager& ui = Velto::UI::UIManager::Instance();
        // The null check comes first because a missing victory screen and no open menu would
        // otherwise compare equal and read as shown.
        return ui.GetCurrentMenu() != nullptr &&
               ui.GetCurrentMenu() == ui.GetMenuScreen(Velto::UI::MenuScreenType::Victory);
    }
};

TEST_F(GameSceneControlsTest, OneLevelGoesFromTheStepTwoButtonThroughThePrintToTheNextLevelOnce) {
    ASSERT_TRUE(RunUntilGameBegins());
    // The image is kept for the whole test, so the last checks read the same element after the
    // next level has been set up.
    Engine::Image* goal =
        FindInGame({"HUD", "StepPanels", "Step1Panel", "GoalHand"})->GetComponent<Engine::Image>();
    const Engine::Sprite* firstGoal = goal->Sprite.Get();
    ASSERT_NE(firstGoal, nullptr);
    const std::vector<std::string> stepTwoButton{"HUD", "StepPanels", "Step1Panel", "StepTwoButton"};
    EXPECT_FALSE(Active(stepTwoButton)) << "the button waits for the hand to reach the zone";
    // Stands in for the hand reaching the zone. The button appears only after its delay, hence the
    // wait with half a second to spare.
    Velto::UI::UIManager::Instance().EnableStepTwoButton(true);
    Runner->RunSeconds(Velto::UI::UIManager::StepTwoButtonDelay + 0.5);
    Click(stepTwoButton);

    // The camera flies to the canvas; its end brings up the hold area.
    ASSERT_TRUE(Runner->RunUntil([this] { return Active({"HUD", "StepPanels", "Step2Panel"}); }, 60 * 4));
    EXPECT_FALSE(Active({"HUD", "StepPanels", "Step1Panel"}));
    auto* area = Engine::FindFirstObjectOfType<TapAndHold>();
    ASSERT_NE(area, nullptr);

    // Holding lays the hand down: the print shows with its word, and the lift invites the reveal.
    Engine::GameObject* printed = FindInGame({"Canvas", "HandCanvasRotator", "PrintedHand"});
    ASSERT_NE(printed, nullptr);
    EXPECT_FALSE(printed->GetComponent<Engine::MeshRenderer>()->IsEnabled());
    // A tenth of a second past the print event, so the event has fired but the word it brings up
    // is still flashing.
    Hold(*area, Pello::PrintStage::PrintEventTime + 0.1);
    EXPECT_TRUE(printed->GetComponent<Engine::MeshRenderer>()->IsEnabled());
    EXPECT_TRUE(Engine::FindFirstObjectOfType<TransitionPopup>()->IsTransitioning()) << "the print's word";
    // With the first hold this adds up to LayDownLength + 0.2 seconds, with a release in between.
    // The progress of the first hold has to count, as the second covers just the remainder.
    Hold(*area, Pello::PrintStage::LayDownLength - Pello::PrintStage::PrintEventTime + 0.1);
    EXPECT_TRUE(PaintManager::Instance().GetStepTwoStatus());
    Engine::GameObject* reveal = FindInGame({"HUD", "StepPanels", "Step2Panel", "TapToReveal"});
    ASSERT_NE(reveal, nullptr);
    EXPECT_TRUE(reveal->GetComponent<Engine::Text>()->IsEnabled());

    // The reveal moves on to the post, whose count ends with the next-day button.
    const std::vector<std::string> nextDay{"HUD", "StepPanels", "Step3Panel", "NextDayButton"};
    // No input is given from here on: the reveal and the post have to run by themselves within 900
    // frames.
    ASSERT_TRUE(Runner->RunUntil([&] { return Active(nextDay); }, 60 * 15));
    EXPECT_EQ(SocialEvents("Level Completed"), 1) << "the post reports the level completed";
    Click(nextDay);
    EXPECT_FALSE(Active(nextDay));
    // No frame is stepped after the click, so the panel and the menu must change within the
    // button's handler.
    EXPECT_TRUE(VictoryShown());

    // The win screen counts its reward, then offers to continue, which ends the level once.
    const std::vector<std::string> proceed{"WinScreen", "Card", "ContinueButton"};
    ASSERT_TRUE(Runner->RunUntil([&] { return Active(proceed); }, 60 * 10));
    Click(proceed);
    // A fixed run instead of waiting for the next level: RunUntil would stop at the first set-up
    // and miss a second one following it.
    Runner->RunSeconds(5.0);
    EXPECT_FALSE(VictoryShown());
    EXPECT_EQ(Velto::Player::Profile::Instance().State().Stats.AdditiveGameLevel, 1);
    EXPECT_EQ(Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel, 1);
    // One event comes from the opening level and one from the next, so ending the level twice
    // would give three.
    EXPECT_EQ(SocialEvents("Level Started"), 2) << "the next level is set up exactly once";
    EXPECT_TRUE(Active({"HUD", "StepPanels", "Step1Panel"}));
    EXPECT_FALSE(printed->GetComponent<Engine::MeshRenderer>()->IsEnabled()) << "the canvas is cleared";
    // Checked apart from the next line, since a null sprite would also differ from the first goal.
    EXPECT_NE(goal->Sprite.Get(), nullptr);
    EXPECT_NE(goal->Sprite.Get(), firstGoal) << "the next level's goal hand";
    ExpectNoErrors();
}

TEST_F(GameSceneControlsTest, TheWardrobeButtonOpensTheWardrobeAndItsCloseButtonBringsTheGameBack) {
    ASSERT_TRUE(RunUntilGameBegins());
    Engine::Canvas* wardrobe = FindInGame({"WardrobeScreen"})->GetComponent<Engine::Canvas>();
    const Engine::CanvasGroup* hud = FindInGame({"HUD"})->GetComponent<Engine::CanvasGroup>();
    ASSERT_NE(hud, nullptr);
    const Engine::Camera* gameCamera = Engine::Camera::Main();
    ASSERT_NE(gameCamera, nullptr);
    EXPECT_FALSE(wardrobe->IsEnabled()) << "the wardrobe starts hidden";
    EXPECT_FALSE(Active({"WardrobeStage"}));
    // Saved before the wardrobe opens, because opening it pulls the far plane in. The end of the
    // test wants exactly this value back.
    const float farPlane = gameCamera->FarClipPlane;
    Click({"HUD", "WardrobeButton"});
    Velto::UI::UIManager& ui = Velto::UI::UIManager::Instance();
    ASSERT_NE(ui.GetCurrentMenu(), nullptr);
    EXPECT_EQ(ui.GetCurrentMenu()->MenuScreenType, Velto::UI::MenuScreenType::Wardrobe);

    // The mascot stands in front of the game's own camera, between the title bar and the choosers, with
    // the backdrop behind it, from the frame the wardrobe opens.
    const std::vector<std::string> pelloBody{"WardrobeStage", "Turntable", "Stand",
                                             "Pello",         "Body",      "PelloBody"};
    ASSERT_TRUE(Active({"WardrobeStage", "Turntable", "Stand", "Pello"})) << "the mascot is on show";
    EXPECT_EQ(Engine::Camera::Main(), gameCamera);
    // Screen points count y upwards from the bottom edge and carry the depth in z. The upper limit
    // of 1080 below is therefore 200 pixels under the top of the 1280-pixel screen.
    const Engine::Vector2 screen(720, 1280);
    const auto onScreen = [&](const std::vector<std::string>& path) {
        const Engine::MeshRenderer* renderer = FindInGame(path)->GetComponent<Engine::MeshRenderer>();
        EXPECT_TRUE(renderer->IsVisible()) << path.back();
        return gameCamera->WorldToScreenPoint(renderer->GetWorldBounds().Center(), screen);
    };
    // Measured before a frame has run since the click. Comparing it with the later position shows
    // that the mascot is placed at once and does not slide or jump in.
    const Engine::Vector3 opened = onScreen(pelloBody);
    Runner->RunSeconds(0.5);
    EXPECT_TRUE(wardrobe->IsEnabled());
    EXPECT_EQ(hud->GetAlpha(), 0.0f) << "the HUD does not show through the wardrobe";
    EXPECT_FALSE(hud->BlocksRaycasts);
    const Engine::Vector3 body = onScreen(pelloBody);
    const Engine::Vector3 backdrop = onScreen({"WardrobeStage", "Backdrop"});
    EXPECT_NEAR(body.x, screen.x / 2, 20.0f);
    EXPECT_GT(body.y, 600.0f) << "above the dress row";
    EXPECT_LT(body.y, 1080.0f) << "below the title bar";
    EXPECT_GT(body.z, gameCamera->NearClipPlane);
    EXPECT_GT(backdrop.z, body.z);
    EXPECT_NEAR(opened.y, body.y, 20.0f);
    // The level behind the backdrop is out of the view, so none of it is drawn while the wardrobe is up.
    EXPECT_GT(gameCamera->FarClipPlane, backdrop.z);
    // Together with the line above this brackets the far plane: with the backdrop at depth 5 it
    // must lie between 5 and 10, far enough to draw the backdrop and near enough to cut off the
    // level.
    EXPECT_LT(gameCamera->FarClipPlane, 2.0f * backdrop.z);
    // A camera move (the flight to the canvas) carries the stage along by the next frame.
    Engine::Camera* mainCamera = Engine::Camera::Main();
    // Only the position changes, not the rotation, so a stage that follows keeps its screen
    // position while one left behind would shift.
    mainCamera->GetTransform().SetPosition(mainCamera->GetTransform().GetPosition() +
                                           Engine::Vector3(3, 1, 2));
    Runner->StepFrame();
    const Engine::Vector3 moved = onScreen(pelloBody);
    EXPECT_NEAR(moved.x, body.x, 20.0f);
    EXPECT_NEAR(moved.y, body.y, 20.0f);

    Click({"WardrobeScreen", "CloseButton"});
    Runner->RunSeconds(0.5);
    EXPECT_EQ(ui.GetCurrentMenu(), nullptr);
    EXPECT_FALSE(wardrobe->IsEnabled());
    EXPECT_FALSE(Active({"WardrobeStage"})) << "the stage goes with the wardrobe";
    EXPECT_EQ(gameCamera->FarClipPlane, farPlane) << "the camera sees the level again";
    EXPECT_EQ(hud->GetAlpha(), 1.0f);
    EXPECT_TRUE(hud->BlocksRaycasts);
    ExpectNoErrors();
}

TEST_F(GameSceneControlsTest, NothingOfTheLevelShowsThroughTheWardrobeAndItComesBackAsTheGameLeftIt) {
    ASSERT_TRUE(RunUntilGameBegins());
    Velto::UI::UIManager& ui = Velto::UI::UIManager::Instance();
    ui.EnableStepTwoButton(true);
    Runner->RunSeconds(Velto::UI::UIManager::StepTwoButtonDelay + 0.5);
    Click({"HUD", "StepPanels", "Step1Panel", "StepTwoButton"});
    ASSERT_TRUE(Runner->RunUntil([this] { return Active({"HUD", "StepPanels", "Step2Panel"}); }, 60 * 4));
    Runner->RunSeconds(0.5);
    const std::vector<std::string> progress{"ProgressBarPopup"};
    const std::vector<std::string> word{"TransitionPopup"};
    const std::vector<std::string> wardrobe{"WardrobeScreen"};
    // These two checks give the later zero counts their meaning: something must be drawn before
    // the wardrobe can be shown to hide it.
    ASSERT_GT(Drawn(progress), 0) << "step two's progress bar is up";
    ASSERT_GT(Drawn({"HUD"}), 0);
    const Engine::CanvasGroup* progressFade = FindInGame(progress)->GetComponent<Engine::CanvasGroup>();
    const Engine::Toggle* hat = FindInGame({"WardrobeScreen", "HatToggle"})->GetComponent<Engine::Toggle>();

    // Whatever the game does with its popups while the wardrobe is up shows once it closes.
    struct Meanwhile {
        const char* What;
        std::function<void()> Do;
        bool ProgressShownAfter;
    };
    // The order matters, as each case starts from the state the one before left. The second leaves
    // the bar hidden, and the third brings it back while the wardrobe is up.
    const Meanwhile cases[] = {
        {"nothing but the print's word",
         [] { GameManager::Instance().TransitionEvent(TransitionType::Perfect); }, true},
        {"the progress bar hidden", [&] { ui.HidePopup(Velto::UI::PopupScreenType::ProgressBar); }, false},
        {"the progress bar shown again", [&] { ui.ShowPopup(Velto::UI::PopupScreenType::ProgressBar); },
         true},
    };
    for (const Meanwhile& meanwhile : cases) {
        SCOPED_TRACE(meanwhile.What);
        // Read anew each round, because the third round starts with the bar already hidden by the
        // second.
        const float progressAlpha = progressFade->GetAlpha();
        Click({"HUD", "WardrobeButton"});
        EXPECT_EQ(Drawn(progress), 0) << "from the frame the wardrobe opens";
        Runner->RunSeconds(0.3);
        // Nothing of the popup is drawn although its own group alpha is unchanged, so the hiding
        // must come from elsewhere. That leaves the game free to fade the popup meanwhile.
        EXPECT_EQ(progressFade->GetAlpha(), progressAlpha) << "the popup's own fade is left to the game";
        meanwhile.Do();
        Runner->RunSeconds(0.3);
        EXPECT_EQ(Drawn(progress), 0);
        EXPECT_EQ(Drawn(word), 0);
        EXPECT_EQ(Drawn({"HUD"}), 0);
        EXPECT_GT(Drawn(wardrobe), 0);
        EXPECT_FALSE(Engine::CanvasGroup::BlocksRaycastsAt(*FindInGame({"ProgressBarPopup", "Track"})));
        EXPECT_FALSE(Engine::CanvasGroup::IsInteractable(*FindInGame({"TransitionPopup", "Word"})));
        // The address test is true for the first case only, the one that fires the word; in later
        // rounds the word must be over. It needs the loop to take the cases by reference, as a
        // copy would have another address.
        EXPECT_EQ(Engine::FindFirstObjectOfType<TransitionPopup>()->IsTransitioning(), &meanwhile == cases)
            << "the word flashes behind the wardrobe";

        // Touches over the level's popups and HUD land in the wardrobe, whose controls take them.
        for (const std::vector<std::string>& level : {std::vector<std::string>{"ProgressBarPopup", "Track"},
                                                      std::vector<std::string>{"HUD", "WardrobeButton"}}) {
            const Engine::GameObject* hit = HitAtCentreOf(level);
            ASSERT_NE(hit, nullptr) << level.back();
            EXPECT_TRUE(IsUnder(*hit, *FindInGame(wardrobe))) << level.back() << " hit " << hit->GetName();
        }
        // The toggle flips once per round, so it is compared with its state just before the tap,
        // not with a fixed value.
        const bool hatOn = hat->GetIsOn();
        Tap({"WardrobeScreen", "HatToggle"});
        EXPECT_NE(hat->GetIsOn(), hatOn) << "the wardrobe's toggle takes the tap";

        Click({"WardrobeScreen", "CloseButton"});
        Runner->RunSeconds(0.5);
        // After closing, the bar must match what the game last asked for, not what was on screen
        // when the wardrobe opened.
        EXPECT_EQ(Drawn(progress) > 0, meanwhile.ProgressShownAfter);
        EXPECT_GT(Drawn({"HUD"}), 0);
        EXPECT_EQ(Drawn(wardrobe), 0);
        EXPECT_EQ(Engine::CanvasGroup::BlocksRaycastsAt(*FindInGame({"ProgressBarPopup", "Track"})),
                  meanwhile.ProgressShownAfter);
    }
    ExpectNoErrors();
}

// The scene's controls may report location progress; the game has the popup for it, hidden until then.
TEST_F(GameSceneControlsTest, LocationProgressShowsTheLocationBarAndFillsItOnlyWhenAskedToShow) {
    ASSERT_TRUE(RunUntilGameBegins());
    const std::vector<std::string> location{"LocationProgressBarPopup"};
    Engine::GameObject* root = FindInGame(location);
    ASSERT_NE(root, nullptr);
    auto* popup = root->GetComponent<LocationProgressBarPopup>();
    ASSERT_NE(popup, nullptr);
    ASSERT_NE(popup->GetProgressBar(), nullptr);
    EXPECT_EQ(Drawn(location), 0);

    GameManager::Instance().LocationProgress(0.5f, false);
    // As long as the wait in the second half, where the bar does fill, so a value still at zero
    // means it was never started and not that it needed more time.
    Runner->RunSeconds(1.5);
    EXPECT_EQ(Drawn(location), 0);
    EXPECT_EQ(popup->GetProgressBar()->GetCurrentValue(), 0.0f);

    // The same progress of 0.5 as before, so the flag alone accounts for the different outcome.
    GameManager::Instance().LocationProgress(0.5f, true);
    Runner->RunSeconds(1.5);
    EXPECT_GT(Drawn(location), 0);
    EXPECT_FLOAT_EQ(popup->GetProgressBar()->GetCurrentValue(), 0.5f);
    ExpectNoErrors();
}

} // namespace
