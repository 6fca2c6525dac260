// The game as a frontend starts it, on the headless engine with the local device services and the
// shipped configuration; only the social-network SDK is a recording double.
#pragma once

#include <algorithm>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "RecordingSdks.hpp"
#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/services/DeviceServices.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/PelloGame.hpp"

// The social-network SDK is ready at once, so the level events can be counted.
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
