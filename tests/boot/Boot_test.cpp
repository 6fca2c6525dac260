/*
 * Boots the game from a start-up scene holding the loading label and checks when it hands over to
 * the game scene. The hand-over waits for a kit that the test reports as ready, for a minimum
 * delay in game time and for a configuration the game can play. The fixture registers the scenes,
 * lets a derived fixture prepare its data and then boots; the tests step frames and look at the
 * loaded scenes, the label and the recorded events. One derived fixture stores a profile next to a
 * broken configuration to show that the profile is not overwritten.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "GameFlowFixture.hpp"
#include "TempFolder.hpp"
#include "boot/Boot.hpp"
#include "boot/SceneLoader.hpp"
#include "data/DataManager.hpp"
#include "platform/SceneManager.hpp"
#include "platform/Time.hpp"
#include "player/Encryption.hpp"
#include "player/ProfileJsonWriter.hpp"
#include "sdk/MarroImplementation.hpp"

namespace {

class BootTest : public GameFlowTest {
protected:
    BootTest() : GameFlowTest(false) {}

    void SetUp() override {
        PrepareRun();
        // Both builders must be registered before Boot below opens the start-up scene, and the
        // game scene's is used at the hand-over.
        Runtime->Scenes().RegisterBuilder(GameScene, [this](Engine::Scene& scene) { BuildGameScene(scene); });
        Runtime->Scenes().RegisterBuilder(StartupScene, [this](Engine::Scene& scene) {
            BuildStartupScene(scene);
            scene.CreateObject("SceneLoader").AddComponent<SceneLoader>();
            Engine::GameObject& canvas = scene.CreateObject("BootCanvas", Engine::TransformKind::Rect);
            canvas.AddComponent<Engine::Canvas>();
            Label = &canvas.CreateChild("Loading", Engine::TransformKind::Rect).AddComponent<Engine::Text>();
            Label->SetText(SceneText);
            // The hand-over waits at least 3 seconds, and the label changes every 0.25 seconds.
            canvas.AddComponent<Boot>(Boot::Setup{3.0f, Label.Get(), 0.25f});
        });
        MarroImplementation::RegisterStartupHook(*Runtime, SdkDefaults{});
        // Last chance for a derived fixture to fill the store or load a configuration, since the
        // next line starts the game.
        BeforeBoot();
        Runtime->Boot(StartupScene);
    }
    virtual void BeforeBoot() {}

    bool GameBegan() const { return GameManager::Exists() && GameManager::Instance().GetGameBeganStatus(); }
    bool SceneLoaded(const std::string& name) const {
        return Runtime->Scenes().GetSceneByName(name) != nullptr;
    }
    // Runs until the game has begun and says whether the start-up scene was gone by then.
    bool RunUntilGameBegins(int maxFrames) {
        return Runner->RunUntil([this] { return GameBegan(); }, maxFrames);
    }

    static constexpr const char* StartupScene = "startup";
    static constexpr const char* SceneText = "Please wait";
    // Turns false once the label is gone with its scene, so tests that may outlive the start-up
    // scene check it first.
    Engine::Ref<Engine::Text> Label;
};

TEST_F(BootTest, AReadyKitStillWaitsTheMinimumDelayThenTheGameBeginsOnceAfterTheHandOver) {
    Kit->ReportInitialized();
    ASSERT_TRUE(MarroImplementation::IsInitialized());
    // Just short of the 3 second delay, with the kit long ready, so only the delay can be holding
    // the game back.
    Runner->RunSeconds(2.9);
    EXPECT_FALSE(SceneLoaded(GameScene)) << "no hand-over before the boot delay";
    EXPECT_FALSE(GameBegan());

    ASSERT_TRUE(RunUntilGameBegins(60));
    EXPECT_GE(Engine::Time::GetTime(), 3.0);
    EXPECT_TRUE(SceneLoaded(GameScene));
    EXPECT_FALSE(SceneLoaded(StartupScene)) << "the game begins only after the start-up scene is unloaded";
    EXPECT_FALSE(Boot::Exists()) << "the boot screen went with its scene";

    // Five more seconds give a second begin the chance to show up in the count.
    Runner->RunSeconds(5);
    EXPECT_EQ(Kit->Recorder.Count("level_started"), 1) << "the game began exactly once";
}

TEST_F(BootTest, ALateKitIsWaitedForAndTheHandOverStartsOnTheFrameThatSeesIt) {
    // Twice the minimum delay, so only the missing kit keeps the start-up scene open.
    Runner->RunSeconds(6);
    EXPECT_FALSE(SceneLoaded(GameScene));
    EXPECT_FALSE(GameBegan());

    Kit->ReportInitialized();
    Runner->StepFrame();
    // Either state is accepted, as the game may or may not have begun by the end of the frame that
    // loads its scene.
    EXPECT_TRUE(SceneLoaded(GameScene) || GameBegan()) << "the load was asked for in the first frame";
    ASSERT_TRUE(RunUntilGameBegins(10));
}

TEST_F(BootTest, TheLabelCyclesFromTheSceneTextThroughThreeDotsToTheWord) {
    std::vector<std::string> shown{Label->GetText()};
    // Ten texts need nine changes, 2.25 seconds at 0.25 each; 160 frames at 60 a second last about
    // 2.67. Only changes are recorded, so the frames between them add nothing.
    for (int frame = 0; frame < 160 && Label; ++frame) {
        Runner->StepFrame();
        if (Label && Label->GetText() != shown.back())
            shown.push_back(Label->GetText());
    }
    // Asserted, because begin() + 10 below would run past the end of a shorter list.
    ASSERT_GE(shown.size(), 10u);
    EXPECT_EQ(
        std::vector<std::string>(shown.begin(), shown.begin() + 10),
        (std::vector<std::string>{"Please wait", "Please wait.", "Please wait..", "Please wait...", "LOADING",
                                  "LOADING.", "LOADING..", "LOADING...", "LOADING", "LOADING."}));
}

TEST_F(BootTest, AStoppedClockHoldsBothTheDelayAndTheAnimation) {
    Kit->ReportInitialized();
    // Frames still run at scale 0 but game time stands still, so ten seconds of them move neither
    // the delay nor the dots.
    Engine::Time::SetTimeScale(0.0f);
    Runner->RunSeconds(10);
    EXPECT_EQ(Label->GetText(), SceneText);
    EXPECT_FALSE(SceneLoaded(GameScene));

    Engine::Time::SetTimeScale(1.0f);
    Runner->RunSeconds(0.3);
    EXPECT_EQ(Label->GetText(), std::string(SceneText) + ".");
    // About 2.7 seconds of the delay are left, which fits into these 240 frames.
    ASSERT_TRUE(RunUntilGameBegins(4 * 60));
}

// A stored profile and a configuration file the game cannot play: the boot screen names the problem and
// stays, the game never begins, and the stored progress is not written at pause or quit.
class BrokenConfigBootTest : public BootTest {
protected:
    void BeforeBoot() override {
        Velto::Player::ProfileState played;
        played.Audio = Velto::Audio::AudioState{true, true};
        played.Stats.CurrentGameLevel = 3;
        played.Stats.AdditiveGameLevel = 57;
        played.Stats.SetInitialCurrency = true;
        const std::string text = Velto::Player::ProfileJsonWriter::Write(played);
        Store().Set(Velto::Player::Profile::DataKey, text);
        // Made from the very text that is stored, so the profile verifies and the configuration is
        // the only thing wrong.
        Store().Set(Velto::Player::Profile::HashKey, Velto::Player::Encryption::GenerateHashString(text));
        EXPECT_TRUE(Store().Save().Ok());
        // Holds an empty level list and lacks UseHandSpringMotion, the field the screen is
        // expected to name.
        nlohmann::json broken = {{"Level", {{"Levels", nlohmann::json::array()}}}};
        const std::string path = _folder / "game_data.json";
        TempFolder::WriteBytes(path, broken.dump());
        Velto::Data::DataManager::Instance().Load(path);
        // Taken after the fixture's own save, so any later difference is a write by the game.
        _savesBefore = Store().SaveCount();
    }
    TempFolder _folder;
    int _savesBefore = 0;
};

TEST_F(BrokenConfigBootTest, ShowsTheFileFieldAndValueAndNeverWritesTheProfile) {
    Kit->ReportInitialized();
    Runner->RunSeconds(6);
    EXPECT_FALSE(SceneLoaded(GameScene));
    EXPECT_FALSE(GameBegan());
    ASSERT_FALSE(Label.IsAbsent());
    const std::string screen = Label->GetText();
    EXPECT_NE(screen.find("The game cannot start."), std::string::npos) << screen;
    EXPECT_NE(screen.find("game_data.json"), std::string::npos) << screen;
    EXPECT_NE(screen.find("$.UseHandSpringMotion"), std::string::npos) << screen;
    Runtime->SendApplicationPause(true);
    Runtime->Quit();
    EXPECT_EQ(Store().SaveCount(), _savesBefore) << "the stored progress is left untouched";
}

} // namespace
