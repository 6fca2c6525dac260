/*
 * Drives the UI manager through a loaded test scene and checks which screens are visible, which
 * menu counts as current and which lifecycle hooks ran. A test asks the manager to show or hide
 * something, lets frames pass so that the fades finish, then compares looks and recorded hooks.
 * The manager keeps one current menu, so showing another fades the first out, while popups come
 * and go independently. Registry changes take effect at once, whereas looks need frames to settle.
 */
#include <gmock/gmock.h>
#include <gtest/gtest.h>

#include <string>

#include "BaseScreen_test.hpp"
#include "EngineFixture.hpp"
#include "platform/Objects.hpp"

using ScreenTest::Hidden;
using ScreenTest::LookOf;
using ScreenTest::RecordingMenu;
using ScreenTest::RecordingPopup;
using ScreenTest::Shown;
using ::testing::ElementsAre;
using ::testing::IsEmpty;
using Velto::UI::MenuScreenType;
using Velto::UI::PopupScreenType;
using Velto::UI::UIManager;

namespace {

// Two menus, Play and Victory, and two popups, ProgressBar and Transition, all hidden at creation.
class UIManagerTest : public EngineTest {
protected:
    // The type is set inside the callback, while the scene is still being built, because the
    // manager's lookups depend on it. The pointers kept here are borrowed: the scene owns the
    // screens.
    void SetUp() override {
        LoadTestScene("screens", [&](Engine::Scene& scene) {
            ScreenTest::AddManager(scene);
            Play = &ScreenTest::AddScreen<RecordingMenu>(scene, "Play");
            Play->MenuScreenType = MenuScreenType::Play;
            Victory = &ScreenTest::AddScreen<RecordingMenu>(scene, "Victory");
            Victory->MenuScreenType = MenuScreenType::Victory;
            Bar = &ScreenTest::AddScreen<RecordingPopup>(scene, "Bar");
            Bar->PopupScreenType = PopupScreenType::ProgressBar;
            Word = &ScreenTest::AddScreen<RecordingPopup>(scene, "Word");
            Word->PopupScreenType = PopupScreenType::Transition;
        });
        // Creation may already have recorded calls, so the lists are emptied and the tests see
        // just the hooks they caused themselves.
        for (auto* screen : {Play, Victory})
            screen->Calls.clear();
        for (auto* screen : {Bar, Word})
            screen->Calls.clear();
    }

    UIManager& Manager() { return UIManager::Instance(); }
    // Runs 0.2 s of frames, longer than a fade: the cross-fade test finds both menus part-way
    // after six frames (0.1 s) and finished after this.
    void Settle() { Runner->RunSeconds(0.2); }

    RecordingMenu* Play = nullptr;
    RecordingMenu* Victory = nullptr;
    RecordingPopup* Bar = nullptr;
    RecordingPopup* Word = nullptr;
};

TEST_F(UIManagerTest, ShowMenuCrossFadesTheOldAndTheNewMenuInTheSameFrames) {
    Manager().ShowMenu(MenuScreenType::Play);
    Settle();
    ASSERT_EQ(LookOf(*Play), Shown);

    Manager().ShowMenu(MenuScreenType::Victory);
    EXPECT_EQ(Manager().GetCurrentMenu(), Victory);
    // Six frames stay inside the fade, so neither menu is fully shown or hidden yet. An outgoing
    // alpha of 0.7 must meet an incoming one of 0.3; a fade starting a frame late would break the
    // sum.
    for (int frame = 0; frame < 6; ++frame) {
        Runner->StepFrame();
        float outgoing = LookOf(*Play).Alpha;
        float incoming = LookOf(*Victory).Alpha;
        EXPECT_GT(outgoing, 0.0f);
        EXPECT_LT(outgoing, 1.0f);
        // Equal transition times: one fades out exactly as fast as the other fades in.
        EXPECT_NEAR(outgoing + incoming, 1.0f, 1e-4f) << "frame " << frame;
    }
    Settle();
    EXPECT_EQ(LookOf(*Play), Hidden);
    EXPECT_EQ(LookOf(*Victory), Shown);
    EXPECT_THAT(Play->Hooks(), ElementsAre("OnWillShow", "OnShown", "OnWillHide", "OnHidden"));
    EXPECT_THAT(Victory->Hooks(), ElementsAre("OnWillShow", "OnShown"));
}

TEST_F(UIManagerTest, ShowMenuOfTheCurrentMenuStartsNoFade) {
    Manager().ShowMenu(MenuScreenType::Victory);
    Settle();
    Victory->Calls.clear();

    Manager().ShowMenu(MenuScreenType::Victory);
    // One frame is enough: a fade restarted from zero would still leave the alpha below 1 after
    // it.
    Runner->StepFrame();
    EXPECT_EQ(LookOf(*Victory), Shown);
    EXPECT_THAT(Victory->Hooks(), IsEmpty());
}

TEST_F(UIManagerTest, HideMenuWithoutArgumentsFadesOutButKeepsTheMenuCurrent) {
    Manager().ShowMenu(MenuScreenType::Play);
    Settle();

    Manager().HideMenu();
    Settle();
    EXPECT_EQ(LookOf(*Play), Hidden);
    EXPECT_EQ(Manager().GetCurrentMenu(), Play);

    // Still current, so showing it again does nothing until it has been cleared.
    Manager().ShowMenu(MenuScreenType::Play);
    Settle();
    EXPECT_EQ(LookOf(*Play), Hidden);

    // Naming the menu clears the current one at once, even though Play is already hidden. After
    // that ShowMenu sees a change of menu and fades Play in again.
    Manager().HideMenu(*Play);
    EXPECT_EQ(Manager().GetCurrentMenu(), nullptr);
    Manager().ShowMenu(MenuScreenType::Play);
    Settle();
    EXPECT_EQ(LookOf(*Play), Shown);
}

TEST_F(UIManagerTest, HidingOrClosingAMenuThatIsNotCurrentDoesNothingEvenWhenItIsVisible) {
    Manager().ShowMenu(MenuScreenType::Play);
    // Called on the screen itself, past the manager, so Victory becomes visible while Play stays
    // current.
    Victory->TransitionIn();
    Settle();
    Victory->Calls.clear();

    Manager().HideMenu(*Victory);
    Victory->Close();
    Settle();
    EXPECT_EQ(LookOf(*Victory), Shown);
    EXPECT_THAT(Victory->Hooks(), IsEmpty());
    EXPECT_EQ(Manager().GetCurrentMenu(), Play);

    // Closing the current menu goes through the manager and clears it.
    Play->Close();
    Settle();
    EXPECT_EQ(LookOf(*Play), Hidden);
    EXPECT_EQ(Manager().GetCurrentMenu(), nullptr);

    Manager().ShowMenu(MenuScreenType::Victory);
    Manager().HideMenu(MenuScreenType::Victory);
    EXPECT_EQ(Manager().GetCurrentMenu(), nullptr);
}

TEST_F(UIManagerTest, LookupOfAnUnregisteredTypeLogsItsNameAndReturnsNone) {
    // The spacing is part of the expected text. The type name directly follows a fixed prefix, so
    // the message for ProgressBar does not also match the one for LocationProgressBar.
    auto message = [](const std::string& name) {
        return "[UI MANAGER] No Screen found of type: " + name +
               " . Please Check that the Prefab's Screen Type is assigned correctly - Returning Null";
    };
    EXPECT_EQ(Manager().GetPopupScreen(static_cast<PopupScreenType>(3)), nullptr);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, message("LocationProgressBar")), 1);
    EXPECT_EQ(Manager().GetMenuScreen(MenuScreenType::Defeat), nullptr);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, message("Defeat")), 1);
    // Value 2 once its only popup has left the registry: the name, not the number.
    Manager().UnsubscribePopup(*Bar);
    EXPECT_EQ(Manager().GetPopupScreen(static_cast<PopupScreenType>(2)), nullptr);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, message("ProgressBar")), 1);
    // A number that is no member is shown as the number.
    EXPECT_EQ(Manager().GetMenuScreen(static_cast<MenuScreenType>(9)), nullptr);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, message("9")), 1);

    // Hide and show requests for a missing type stop there.
    Manager().HideMenu(MenuScreenType::Settings);
    // Showing and hiding each make their own lookup and log once, hence the count of 2 for
    // Tutorial3Step below.
    Manager().ShowPopup(PopupScreenType::Tutorial3Step);
    Manager().HidePopup(PopupScreenType::Tutorial3Step);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, message("Settings")), 1);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, message("Tutorial3Step")), 2);
}

TEST_F(UIManagerTest, ShowMenuOfAMissingTypeFadesTheCurrentMenuOutAndLeavesNoneCurrent) {
    Manager().ShowMenu(MenuScreenType::Play);
    Settle();

    // The lookup for Defeat finds nothing, yet the old menu is still let go although no new one
    // takes its place.
    Manager().ShowMenu(MenuScreenType::Defeat);
    Settle();
    EXPECT_EQ(LookOf(*Play), Hidden);
    EXPECT_EQ(Manager().GetCurrentMenu(), nullptr);
}

TEST_F(UIManagerTest, PopupsShowAndHideOnTheirOwn) {
    Manager().ShowMenu(MenuScreenType::Play);
    Manager().ShowPopup(PopupScreenType::ProgressBar);
    Manager().ShowPopup(*Word);
    Settle();
    EXPECT_EQ(LookOf(*Bar), Shown);
    EXPECT_EQ(LookOf(*Word), Shown);

    Manager().HidePopup();
    Settle();
    EXPECT_EQ(LookOf(*Bar), Shown);
    EXPECT_EQ(LookOf(*Word), Shown);

    Manager().HidePopup(PopupScreenType::ProgressBar);
    Settle();
    EXPECT_EQ(LookOf(*Bar), Hidden);
    EXPECT_EQ(LookOf(*Word), Shown);
    EXPECT_EQ(LookOf(*Play), Shown);

    // A popup closes itself without asking the manager.
    Word->Close();
    Settle();
    EXPECT_EQ(LookOf(*Word), Hidden);
    // Bar is already hidden, but a popup hidden again still runs both hide hooks, which is why
    // they appear twice in the list below.
    Manager().HidePopup(*Bar);
    Settle();
    EXPECT_THAT(Bar->Hooks(),
                ElementsAre("OnWillShow", "OnShown", "OnWillHide", "OnHidden", "OnWillHide", "OnHidden"));
}

TEST_F(UIManagerTest, TheFirstRegisteredScreenOfATypeWinsUntilItUnsubscribes) {
    RecordingMenu* second = nullptr;
    LoadTestScene("more", [&](Engine::Scene& scene) {
        second = &ScreenTest::AddScreen<RecordingMenu>(scene, "Play again");
        second->MenuScreenType = MenuScreenType::Play;
    });
    EXPECT_EQ(Manager().GetMenuScreen(MenuScreenType::Play), Play);

    // The entries of type Play go through these states: [second] after this removal, [second,
    // Play] after subscribing, [second, Play, Play] after subscribing again, then [Play, Play] and
    // [Play]. A lookup takes the first entry and one removal drops one entry.
    Manager().UnsubscribeMenu(*Play);
    EXPECT_EQ(Manager().GetMenuScreen(MenuScreenType::Play), second);
    // Registering again puts it behind the other one.
    Manager().SubscribeMenu(*Play);
    EXPECT_EQ(Manager().GetMenuScreen(MenuScreenType::Play), second);
    // Registered twice, it stays listed after one removal.
    Manager().SubscribeMenu(*Play);
    Manager().UnsubscribeMenu(*second);
    Manager().UnsubscribeMenu(*Play);
    EXPECT_EQ(Manager().GetMenuScreen(MenuScreenType::Play), Play);
    Manager().UnsubscribeMenu(*second);
    EXPECT_EQ(Manager().GetMenuScreen(MenuScreenType::Play), Play);

    Manager().UnsubscribePopup(*Bar);
    EXPECT_EQ(Manager().GetPopupScreen(PopupScreenType::ProgressBar), nullptr);
}

TEST_F(UIManagerTest, ADestroyedScreenIsPassedOver) {
    Manager().ShowMenu(MenuScreenType::Play);
    // Play goes away while current, and the test does not unsubscribe it. Both lookups must then
    // come back empty, and the next ShowMenu has no menu to fade out.
    Engine::Destroy(&Play->GetGameObject());
    Runner->StepFrame();
    EXPECT_EQ(Manager().GetMenuScreen(MenuScreenType::Play), nullptr);
    EXPECT_EQ(Manager().GetCurrentMenu(), nullptr);
    Manager().ShowMenu(MenuScreenType::Victory);
    Settle();
    EXPECT_EQ(LookOf(*Victory), Shown);
}

} // namespace
