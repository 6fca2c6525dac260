#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>

#include "EngineFixture.hpp"
#include "game/GameManager.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/services/RecordingSdks.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/PelloGame.hpp"
#include "scenes/StartupScene.hpp"
#include "ui/UIManager.hpp"

namespace {

// The game as a frontend starts it, on the headless engine with the local device services; only the
// social-network SDK is a recording double, ready at once, so the level events can be counted.
class PelloGameTest : public EngineTest {
protected:
    void SetUp() override {
        Social =
            &Engine::DeviceServices::Current().Install(std::make_unique<Engine::Sdk::RecordingSocialSdk>());
        Social->SetInitialized(true);
        Pello::PelloGame::Install(*Runtime);
        Pello::PelloGame::Boot(*Runtime);
    }

    bool GameBegan() const { return GameManager::Exists() && GameManager::Instance().GetGameBeganStatus(); }
    std::string ActiveScene() const {
        const Engine::Scene* active = Runtime->Scenes().GetActiveScene();
        return active != nullptr ? active->GetName() : std::string();
    }
    int SocialEvents(const std::string& name) const {
        const auto& calls = Social->Recorder.Calls();
        return static_cast<int>(
            std::count_if(calls.begin(), calls.end(), [&](const Engine::Sdk::RecordedCall& call) {
                return call.Call == "log_app_event" && call.Name == name;
            }));
    }

    void ExpectNoErrors() const {
        for (const Engine::LogLine& line : Logs.Lines())
            EXPECT_NE(line.Level, Engine::LogLevel::Error) << line.Text;
    }

    Engine::Sdk::RecordingSocialSdk* Social = nullptr;
};

TEST_F(PelloGameTest, TheBootHandsOverToTheGameSceneWhichBeginsTheFirstLevel) {
    EXPECT_EQ(ActiveScene(), Pello::StartupScene::Name);
    ASSERT_TRUE(Runner->RunUntil([this] { return GameBegan(); }, 60 * 20));
    EXPECT_EQ(ActiveScene(), Pello::GameScene::Name);
    EXPECT_EQ(Runtime->Scenes().GetSceneByName(Pello::StartupScene::Name), nullptr);
    EXPECT_EQ(SocialEvents("Level Started"), 1);
}

} // namespace
