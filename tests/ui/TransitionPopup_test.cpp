/*
 * Checks the popup that flashes a word of praise between steps: which word is drawn, how long it
 * stays and how it leaves. SetTransition returns a routine that Request starts on a separate host
 * object, so the routine's life is tied to the host while it works on the popup. IsTransitioning
 * guards against overlapping requests and clears before the fade-out has finished. The tests set
 * the label first when they need a known previous word, because the draw avoids the word already
 * shown.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "BaseScreen_test.hpp"
#include "EngineFixture.hpp"
#include "data/DataManager.hpp"
#include "platform/Transform.hpp"
#include "platform/tween/TweenAnimation.hpp"
#include "platform/ui/Text.hpp"
#include "ui/TransitionPopup.hpp"

using ScreenTest::Hidden;
using ScreenTest::LookOf;
using ScreenTest::Shown;

namespace {

// Stands in for the game manager, which runs the popup's routine on its own object.
class Host : public Engine::MonoBehaviour {};

class TransitionPopupTest : public EngineTest {
protected:
    void SetUp() override {
        Velto::Data::GameData data;
        data.Transitions.emplace();
        // Two words for Perfect leave an alternative to the one shown, the single word for Good
        // does not, and Fail has no entry at all; the tests use all three cases.
        data.Transitions->Transitions = {{{"Perfect!", "Amazing!"}, TransitionType::Perfect},
                                         {{"Nice"}, TransitionType::Good}};
        Velto::Data::DataManager::Instance().SetData(std::move(data));

        LoadTestScene("popup", [&](Engine::Scene& scene) {
            ScreenTest::AddManager(scene);
            Popup = &ScreenTest::AddScreen<TransitionPopup>(scene, "Transition");
            Popup->PopupScreenType = Velto::UI::PopupScreenType::Transition;
            Engine::GameObject& word =
                Popup->GetGameObject().CreateChild("Word", Engine::TransformKind::Rect);
            Label = &word.AddComponent<Engine::Text>();
            Popup->SetWordLabel(Label);
            // The word pops up to twice its size while it is on screen.
            auto& tween = word.AddComponent<Engine::TweenAnimation>();
            Engine::TweenAnimationSetup pop;
            pop.Kind = Engine::TweenAnimationKind::LocalScale;
            pop.EndValue = Engine::Vector3(2.0f);
            pop.Duration = 0.1f;
            // The tween neither starts by itself nor is discarded at its end, as one popup has to
            // play and rewind it for request after request.
            pop.AutoPlay = false;
            pop.AutoKill = false;
            tween.Setup(pop);
            GameManager = &scene.CreateObject("GameManager").AddComponent<Host>();
        });
    }

    // The routine runs up to its first wait inside this call, so a test can read the new word
    // without stepping a frame.
    void Request(TransitionType type) { GameManager->StartRoutine(Popup->SetTransition(type)); }
    float WordScale() const { return Label->GetTransform().GetLocalScale().x; }

    TransitionPopup* Popup = nullptr;
    Engine::Text* Label = nullptr;
    Host* GameManager = nullptr;
};

TEST_F(TransitionPopupTest, ShowsANewWordForTheOnScreenTimeThenFadesOutAndRewinds) {
    Label->SetText("Well done");

    Request(TransitionType::Perfect);
    // Every word differs from the one shown, so the first draw is taken at once.
    EXPECT_TRUE(Label->GetText() == "Perfect!" || Label->GetText() == "Amazing!") << Label->GetText();
    EXPECT_TRUE(Popup->IsTransitioning());
    Runner->RunSeconds(0.3);
    EXPECT_EQ(LookOf(*Popup), Shown);
    EXPECT_FLOAT_EQ(WordScale(), 2.0f);

    // 0.55 s in all: the word's time is over and its scale is back at 1, though the fade is given
    // another 0.2 s before it is checked.
    Runner->RunSeconds(0.25);
    EXPECT_FALSE(Popup->IsTransitioning());
    EXPECT_FLOAT_EQ(WordScale(), 1.0f);
    Runner->RunSeconds(0.2);
    EXPECT_EQ(LookOf(*Popup), Hidden);
    EXPECT_EQ(GameManager->RunningRoutineCount(), 0);
}

TEST_F(TransitionPopupTest, ARequestWhileAWordIsShowingIsDropped) {
    Request(TransitionType::Perfect);
    std::string first = Label->GetText();
    Runner->RunSeconds(0.2);

    // Good holds just "Nice", which is not a Perfect word, so a request that got through would be
    // seen in the label, either now or after the wait below.
    Request(TransitionType::Good);
    EXPECT_EQ(Label->GetText(), first);
    Runner->RunSeconds(1.0);
    EXPECT_EQ(Label->GetText(), first);
    EXPECT_EQ(LookOf(*Popup), Hidden);
}

TEST_F(TransitionPopupTest, TheSameWordIsNeverShownTwiceInARow) {
    std::vector<std::string> shown;
    for (int round = 0; round < 12; ++round) {
        Request(TransitionType::Perfect);
        // Waits for the popup to be free, since a request made earlier would be dropped and the
        // same word recorded twice.
        ASSERT_TRUE(Runner->RunUntil([&] { return !Popup->IsTransitioning(); }, 600));
        shown.push_back(Label->GetText());
    }
    // Twelve rounds give 11 neighbouring pairs. Even, independent draws from two words would pass
    // them all just once in 2^11 = 2048 tries.
    for (size_t i = 1; i < shown.size(); ++i)
        EXPECT_NE(shown[i], shown[i - 1]) << "round " << i;
}

TEST_F(TransitionPopupTest, AOneWordListHoldingTheShownWordGivesUpAfterBoundedDrawsAndStaysFree) {
    Label->SetText("Nice");

    Request(TransitionType::Good);
    // The limit sits slightly above MaxRedraws, so a search that kept drawing without a bound
    // would fail here instead of hanging the test.
    bool ended = Runner->RunUntil([&] { return !Popup->IsTransitioning(); }, TransitionPopup::MaxRedraws + 5);
    ASSERT_TRUE(ended);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Warning, "[TRANSITION POPUP] Every word drawn for Good"), 1);
    EXPECT_EQ(Label->GetText(), "Nice");
    EXPECT_EQ(LookOf(*Popup), Hidden);
    EXPECT_FLOAT_EQ(WordScale(), 1.0f);

    // Free for the next request.
    Request(TransitionType::Perfect);
    EXPECT_NE(Label->GetText(), "Nice");
}

TEST_F(TransitionPopupTest, ATypeWithoutWordsShowsNothingAndLeavesThePopupFree) {
    Label->SetText("Nice");
    Request(TransitionType::Fail);
    // Checked without stepping a frame: the request must end within the call itself when there are
    // no words.
    EXPECT_FALSE(Popup->IsTransitioning());
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "[GAME DATA] No transition words for Fail"), 1);
    Runner->RunSeconds(0.3);
    EXPECT_EQ(LookOf(*Popup), Hidden);
    EXPECT_EQ(Label->GetText(), "Nice");
}

TEST_F(TransitionPopupTest, TheRoutineEndsWhenThePopupGoesAway) {
    Request(TransitionType::Perfect);
    // The host stays alive, so the routine has to notice by itself that its popup is gone. Popup
    // and Label must not be used from here on.
    Engine::Destroy(&Popup->GetGameObject());
    Runner->RunSeconds(1.0);
    EXPECT_EQ(GameManager->RunningRoutineCount(), 0);
}

} // namespace
