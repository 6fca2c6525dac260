/*
 * Boots the game frame by frame and checks the state it settles in: the active scene, the living
 * managers, the music and the logged events. RunUntilGameBegins carries a test from the start-up
 * scene to the running level, and it is asserted, so a boot that never arrives ends the test
 * before the lookups that depend on it. The music test steps two frames by hand first, because it
 * looks at moments that lie before the game scene.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <memory>
#include <string>
#include <utility>
#include <vector>

#include "PelloGameFixture.hpp"
#include "RecordingSdks.hpp"
#include "audio/AudioManager.hpp"
#include "audio/ClipLibrary.hpp"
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
#include "platform/assets/AssetRegistry.hpp"
#include "platform/audio/AudioSource.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/ui/Image.hpp"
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

// Follows the hand-over from start to end: the start-up scene is active before a frame is run,
// then the game scene has replaced it and the first level is laid out.
TEST_F(PelloGameTest, TheBootHandsOverToTheGameSceneWhichBeginsTheFirstLevel) {
    EXPECT_EQ(ActiveScene(), Pello::StartupScene::Name);
    ASSERT_TRUE(RunUntilGameBegins());
    EXPECT_EQ(ActiveScene(), Pello::GameScene::Name);
    // A null result shows that the start-up scene was unloaded, not merely left inactive beneath
    // the game scene.
    EXPECT_EQ(Runtime->Scenes().GetSceneByName(Pello::StartupScene::Name), nullptr);
    EXPECT_EQ(SocialEvents("Level Started"), 1);
    // The stored level counts from zero and the label from one, so level 0 reads "DAY 1" below.
    EXPECT_EQ(Velto::Player::Profile::Instance().State().Stats.CurrentGameLevel, 0);

    Engine::GameObject* day = FindInGame({"HUD", "LevelCanvas", "DayNumber"});
    ASSERT_NE(day, nullptr);
    EXPECT_EQ(day->GetComponent<Engine::Text>()->GetText(), "DAY 1");

    // Pictures named by the scene and by the level's set-up are drawn: the icons and the goal-hand card.
    for (const std::vector<std::string>& path :
         {std::vector<std::string>{"HUD", "RetryButton"}, {"HUD", "StepPanels", "Step1Panel", "GoalHand"}}) {
        Engine::GameObject* object = FindInGame(path);
        ASSERT_NE(object, nullptr) << path.back();
        // A sprite that is not null means the picture's name was resolved to a drawing; an unknown
        // name would leave the object present but blank.
        EXPECT_NE(object->GetComponent<Engine::Image>()->Sprite.Get(), nullptr) << path.back();
    }

    // The first level's colours go to the buckets in row order.
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    const Velto::Data::Level* level = data.GetLevelData(0);
    ASSERT_NE(level, nullptr);
    ASSERT_FALSE(level->PaintColors.empty());
    // The loop below needs a bucket for every colour. A level may use fewer colours than there are
    // buckets, but not more.
    ASSERT_LE(level->PaintColors.size(), static_cast<size_t>(Pello::TableStage::BucketCount));
    for (size_t i = 0; i < level->PaintColors.size(); ++i) {
        // Buckets are named from one: colour 0 belongs to PaintBucket1, colour 1 to PaintBucket2.
        Engine::GameObject* bucket = FindInGame({"PaintBucket" + std::to_string(i + 1)});
        ASSERT_NE(bucket, nullptr) << i;
        const Engine::Color expected = *data.GetPaintColor(level->PaintColors[i]);
        const Engine::Color actual = bucket->GetComponent<PaintBucket>()->GetActiveColor();
        // Only red, green and blue are compared, so a different alpha does not fail the test.
        EXPECT_EQ(std::make_tuple(actual.R, actual.G, actual.B),
                  std::make_tuple(expected.R, expected.G, expected.B))
            << "bucket " << i + 1;
    }
    ExpectNoErrors();
}

// The table is filled before Instance is called further down, since that call could make a missing
// manager and hide its absence.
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
    // EXPECT lets the loop go on, so one run names all the missing managers.
    for (const auto& [name, exists] : managers)
        EXPECT_TRUE(exists) << name;
    EXPECT_NE(Velto::Audio::AudioManager::Instance().MusicPlayer(), nullptr);
    EXPECT_NE(Velto::Audio::AudioManager::Instance().SFXPlayer(), nullptr);
}

TEST_F(PelloGameTest, TheBootPlaysTheMenuThemeAndTheGameSceneTheGameTheme) {
    // The first frame is drawn without waiting for the music, which starts on the second.
    Runner->RunFrames(1);
    // The reference is kept for the check after the boot, where the same library must have made
    // every registered clip.
    auto& clips = Runtime->Service<Velto::Audio::ClipLibrary>();
    EXPECT_FALSE(clips.IsMade("music_menu"));
    EXPECT_FALSE(Velto::Audio::AudioManager::Instance().MusicPlayer()->GetSource()->IsPlaying());
    Runner->RunFrames(1);
    Velto::Audio::AudioManager& audio = Velto::Audio::AudioManager::Instance();
    // The same source is read again after the scene change, so the music player has to outlive the
    // start-up scene.
    Engine::AudioSource* source = audio.MusicPlayer()->GetSource();
    ASSERT_NE(source, nullptr);
    ASSERT_NE(source->GetClip(), nullptr);
    EXPECT_EQ(source->GetClip()->GetName(), "music_menu");
    EXPECT_TRUE(source->IsPlaying());
    ASSERT_NE(audio.GetSnapshot(), nullptr);
    EXPECT_EQ(audio.GetSnapshot()->GetName(), "Menu");

    ASSERT_TRUE(RunUntilGameBegins());
    // Every sound was made before the game came, so no frame of play makes one.
    const auto& registry = Runtime->Service<Engine::AssetRegistry>();
    // Handles are built from the plain index, so the loop reaches every registered clip, including
    // those the first level does not play.
    for (size_t i = 0; i < registry.Count<Engine::AudioClipAsset>(); ++i) {
        const std::string& name = registry.Get(Engine::AudioClipHandle(static_cast<uint32_t>(i)))->Name;
        EXPECT_TRUE(clips.IsMade(name)) << name;
    }
    // The menu theme fades out before the game theme starts.
    Runner->RunSeconds(1.5);
    ASSERT_NE(source->GetClip(), nullptr);
    EXPECT_EQ(source->GetClip()->GetName(), "music_game");
    EXPECT_TRUE(source->IsPlaying());
    EXPECT_EQ(audio.GetSnapshot()->GetName(), "Game");
}

// With no input given, time alone must not finish the level, start it again or move it on to step
// two.
TEST_F(PelloGameTest, AGameLeftAloneForSecondsLogsNoErrorAndStaysInStepOne) {
    ASSERT_TRUE(RunUntilGameBegins());
    Runner->RunSeconds(8.0);
    ExpectNoErrors();
    EXPECT_FALSE(PaintManager::Instance().GetStepTwoStatus());
    EXPECT_EQ(SocialEvents("Level Started"), 1);
    EXPECT_EQ(SocialEvents("Level Completed"), 0);
}

} // namespace
