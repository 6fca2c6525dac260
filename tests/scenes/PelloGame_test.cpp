#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "EngineFixture.hpp"
#include "audio/AudioManager.hpp"
#include "audio/SFXPlayer.hpp"
#include "boot/SceneLoader.hpp"
#include "camera/CameraAndLightManager.hpp"
#include "camera/ZoomManager.hpp"
#include "data/DataManager.hpp"
#include "data/SdkManager.hpp"
#include "game/EnvironmentManager.hpp"
#include "game/GameManager.hpp"
#include "game/TimeManager.hpp"
#include "notifications/GameNotificationsManager.hpp"
#include "paint/InputManager.hpp"
#include "paint/PaintBucket.hpp"
#include "paint/PaintManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/services/RecordingSdks.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/PelloGame.hpp"
#include "scenes/StartupScene.hpp"
#include "scenes/TableStage.hpp"
#include "sdk/AdsManager.hpp"
#include "sdk/AnalyticsManager.hpp"
#include "ui/UIManager.hpp"

namespace {

// The game as a frontend starts it, on the headless engine with the local device services and the
// shipped configuration; only the social-network SDK is a recording double, ready at once, so the level
// events can be counted.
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
    // The local kit reports itself ready after a short delay; the boot waits at least three seconds.
    bool RunUntilGameBegins() {
        return Runner->RunUntil([this] { return GameBegan(); }, 60 * 20);
    }
    std::string ActiveScene() const {
        const Engine::Scene* active = Runtime->Scenes().GetActiveScene();
        return active != nullptr ? active->GetName() : std::string();
    }
    Engine::GameObject* FindInGame(const std::vector<std::string>& path) const {
        Engine::Scene* scene = Runtime->Scenes().GetSceneByName(Pello::GameScene::Name);
        Engine::GameObject* object = scene != nullptr ? scene->Find(path.front()) : nullptr;
        for (size_t i = 1; i < path.size() && object != nullptr; ++i)
            object = object->FindChild(path[i]);
        return object;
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
    ASSERT_TRUE(RunUntilGameBegins());
    EXPECT_EQ(ActiveScene(), Pello::GameScene::Name);
    EXPECT_EQ(Runtime->Scenes().GetSceneByName(Pello::StartupScene::Name), nullptr);
    EXPECT_EQ(SocialEvents("Level Started"), 1);
    EXPECT_EQ(Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel, 0);

    Engine::GameObject* day = FindInGame({"HUD", "LevelCanvas", "DayNumber"});
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->GetComponent<Engine::Text>()->GetText(), "DAY 1");

    // The first level's colours go to the buckets in row order.
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    const Velto::Data::Level* level = data.GetLevelData(0);
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->PaintColors.empty());
    ASSERT_LE(level->PaintColors.size(), static_cast<size_t>(Pello::TableStage::BucketCount));
    for (size_t i = 0; i < level->PaintColors.size(); ++i) {
        Engine::GameObject* bucket = FindInGame({"PaintBucket" + std::to_string(i + 1)});
        ASSERT_NE(bucket, nullptr) << i;
        const Engine::Color expected = *data.GetPaintColor(level->PaintColors[i]);
        const Engine::Color actual = bucket->GetComponent<PaintBucket>()->GetActiveColor();
        EXPECT_EQ(std::make_tuple(actual.R, actual.G, actual.B),
                  std::make_tuple(expected.R, expected.G, expected.B))
            << "bucket " << i + 1;
    }
    ExpectNoErrors();
}

TEST_F(PelloGameTest, EveryManagerIsInItsSceneOnceTheGameHasBegun) {
    ASSERT_TRUE(RunUntilGameBegins());
    // Exists, unlike Instance, never makes a missing manager.
    const std::pair<const char*, bool> managers[] = {
        {"Profile", Velto::Player::Profile::Exists()},
        {"DataManager", Velto::Data::DataManager::Exists()},
        {"SdkManager", Velto::Data::SdkManager::Exists()},
        {"GameManager", GameManager::Exists()},
        {"SceneLoader", SceneLoader::Exists()},
        {"TimeManager", TimeManager::Exists()},
        {"AudioManager", Velto::Audio::AudioManager::Exists()},
        {"SFXPlayer", Velto::Audio::SFXPlayer::Exists()},
        {"AdsManager", AdsManager::Exists()},
        {"AnalyticsManager", AnalyticsManager::Exists()},
        {"GameNotificationsManager", Velto::NotificationSamples::GameNotificationsManager::Exists()},
        {"UIManager", Velto::UI::UIManager::Exists()},
        {"PaintManager", PaintManager::Exists()},
        {"InputManager", InputManager::Exists()},
        {"EnvironmentManager", EnvironmentManager::Exists()},
        {"ZoomManager", ZoomManager::Exists()},
        {"CameraAndLightManager", CameraAndLightManager::Exists()},
    };
    for (const auto& [name, exists] : managers)
        EXPECT_TRUE(exists) << name;
    EXPECT_NE(Velto::Audio::AudioManager::Instance().MusicPlayer(), nullptr);
    EXPECT_NE(Velto::Audio::AudioManager::Instance().SFXPlayer(), nullptr);
}

TEST_F(PelloGameTest, AGameLeftAloneForSecondsLogsNoErrorAndStaysInStepOne) {
    ASSERT_TRUE(RunUntilGameBegins());
    Runner->RunSeconds(8.0);
    ExpectNoErrors();
    EXPECT_FALSE(PaintManager::Instance().GetStepTwoStatus());
    EXPECT_EQ(SocialEvents("Level Started"), 1);
    EXPECT_EQ(SocialEvents("Level Completed"), 0);
}

} // namespace
