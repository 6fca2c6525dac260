// The level flow on the headless engine: a start-up scene with the profile and the surviving managers, a
// game scene with the HUD labels, the scenery and the canvas, a configuration of a few levels and the
// recording doubles of the kit and the SDKs. Runs can be restarted on the store the previous run saved.
#pragma once

#include <map>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "RecordingPublisherKit.hpp"
#include "RecordingSdks.hpp"
#include "data/DataManager.hpp"
#include "game/EnvironmentManager.hpp"
#include "game/EnvironmentObject.hpp"
#include "game/GameManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/services/DeviceServices.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "platform/storage/MemoryKeyValueStore.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"
#include "sdk/AdsManager.hpp"
#include "ui/Tutorial.hpp"
#include "ui/UIManager.hpp"

class GameFlowTest : public EngineTest {
protected:
    static constexpr int32_t SoftStart = 100;
    static constexpr int32_t HardStart = 5;
    static constexpr float LevelEndDelay = 1.0f;
    static constexpr const char* GameScene = "scn_game";

    // Tests that build their own scenes (the boot) start without a run.
    explicit GameFlowTest(bool startRun = true) {
        if (startRun)
            StartRun();
    }

    // A configuration of levelCount levels, each with one hint, its own canvas material and environment.
    Velto::Data::GameData Config(int levelCount) {
        Velto::Data::GameData data;
        data.LevelEndScreenDelay = LevelEndDelay;
        data.Currencies = {{"Coins", {}, Velto::Currency::CurrencyType::Soft, SoftStart},
                           {"Gems", {}, Velto::Currency::CurrencyType::Hard, HardStart}};
        data.Level.emplace();
        Engine::AssetRegistry& registry = Engine::Runtime::Current().Service<Engine::AssetRegistry>();
        for (int i = 0; i < levelCount; ++i) {
            Velto::Data::Level level;
            level.EnvironmentType = static_cast<::EnvironmentType>(i % 3);
            level.TutorialType = {::TutorialType::HorizontalDrag};
            level.CanvasHandAngle = 10.0f * static_cast<float>(i);
            level.CanvasMaterial =
                registry.Add(Engine::MaterialAsset{"canvas_" + std::to_string(i), Engine::Color{}, ""});
            data.Level->Levels.emplace_back(std::move(level));
        }
        return data;
    }

    // A new run of the application: a fresh runtime whose store holds what the last run saved (nothing
    // for the first), the configuration, and both scenes loaded, as after the boot's hand-over.
    void StartRun(int levelCount = 5, bool cycleRandomly = false) {
        PrepareRun(levelCount, cycleRandomly);
        LoadTestScene("startup", [](Engine::Scene& scene) { BuildStartupScene(scene); });
        LoadTestScene(GameScene, [this](Engine::Scene& scene) { BuildGameScene(scene); });
        // The managers' start steps (the level-end delay, haptics) run before the first frame's updates.
        Runner->StepFrame();
    }

    // The runtime, the store, the doubles and the configuration of a new run, without any scene.
    void PrepareRun(int levelCount = 5, bool cycleRandomly = false) {
        std::map<std::string, std::string> saved;
        if (_store != nullptr)
            saved = _store->Saved();
        Runner.reset();
        Runtime.reset();
        Engine::Runtime::Settings settings;
        settings.Seed = ++_runSeed;
        Runtime = std::make_unique<Engine::Runtime>(settings);
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
        _store = &Runtime->Service<Engine::KeyValueStorage>().Install(
            std::make_unique<Engine::MemoryKeyValueStore>());
        for (const auto& [key, value] : saved)
            _store->Set(key, value);
        EXPECT_TRUE(_store->Save().Ok());
        Engine::Sdk::KitSettings kitSettings;
        kitSettings.AndroidAdUnits = {"interstitial-unit", "rewarded-unit", "banner-unit"};
        Kit = &Services().Install(std::make_unique<Engine::Sdk::RecordingPublisherKit>(kitSettings));
        Social = &Services().Install(std::make_unique<Engine::Sdk::RecordingSocialSdk>());
        Services().Install(std::make_unique<Engine::Sdk::RecordingGameAnalyticsSdk>());

        Velto::Data::GameData data = Config(levelCount);
        data.CycleLevelsRandomly = cycleRandomly;
        Velto::Data::DataManager::Instance().SetData(std::move(data));
    }

    // The managers that survive the scene change.
    static void BuildStartupScene(Engine::Scene& scene) {
        Velto::Player::ProfileState initial;
        initial.Audio = Velto::Audio::AudioState{true, true};
        initial.Version = 1;
        scene.CreateObject("Profile").AddComponent<Velto::Player::Profile>(
            Velto::Player::Profile::Setup{false, initial});
        scene.CreateObject("GameManager").AddComponent<GameManager>();
        scene.CreateObject("AdsManager").AddComponent<AdsManager>();
    }

    // The HUD's level and day labels, three sceneries and the canvas.
    void BuildGameScene(Engine::Scene& scene) {
        Engine::GameObject& hud = scene.CreateObject("HUD", Engine::TransformKind::Rect);
        hud.AddComponent<Engine::Canvas>();
        LevelLabel = &hud.CreateChild("Level", Engine::TransformKind::Rect).AddComponent<Engine::Text>();
        DayLabel = &hud.CreateChild("Day", Engine::TransformKind::Rect).AddComponent<Engine::Text>();
        Velto::UI::UIManager::HudSetup setup;
        setup.LevelNumber = LevelLabel;
        setup.DayNumberText = DayLabel;
        Engine::GameObject& manager = scene.CreateObject("UIManager");
        // The opening hint of every configured level, collected by the UI manager from its children.
        Engine::GameObject& hint = manager.CreateChild("Hint");
        hint.AddComponent<Tutorial>(::TutorialType::HorizontalDrag);
        hint.SetActive(false);
        Hint = &hint;
        manager.AddComponent<Velto::UI::UIManager>(setup);

        Scenery.clear();
        std::vector<EnvironmentObject*> environments;
        for (::EnvironmentType type : {::EnvironmentType::Environment01, ::EnvironmentType::Environment02,
                                       ::EnvironmentType::Environment03}) {
            auto& object = scene.CreateObject("Scenery").AddComponent<EnvironmentObject>(type);
            Scenery.emplace_back(&object);
            environments.push_back(&object);
        }
        Canvas = &scene.CreateObject("Canvas").AddComponent<Engine::MeshRenderer>(nullptr);
        auto& environment = scene.CreateObject("EnvironmentManager").AddComponent<EnvironmentManager>();
        environment.SetEnvironments(environments);
        environment.SetMeshRenderer(Canvas.Get());
    }

    // The configuration in use, for tests that change it before the game begins.
    Velto::Data::GameData EditConfig() { return Velto::Data::DataManager::Instance().Data(); }

    void BeginGame() { GameManager::Instance().BeginGame(); }
    // The level is won and, after the level-end delay, the next one is set up.
    void WinLevel() {
        GameManager::Instance().Victory();
        Runner->RunSeconds(LevelEndDelay + 0.1);
    }
    // Goes to the background (the profile saves) and ends the run.
    void SaveAndQuit() { Runtime->SendApplicationPause(true); }
    Engine::MemoryKeyValueStore& Store() { return *_store; }
    // The next run starts without the profile saved so far (it saves at every level end).
    void ForgetSavedProfile() { _store = nullptr; }

    ::Stats& SavedStats() { return Velto::Player::Profile::Instance().State().Stats; }
    Velto::Currency::WalletState& Wallet() { return Velto::Player::Profile::Instance().State().WalletState; }
    Engine::DeviceServices& Services() { return Engine::DeviceServices::Current(); }

    // Which environments' scenery is active, in scene order.
    std::vector<bool> SceneryShown() const {
        std::vector<bool> shown;
        for (const Engine::Ref<EnvironmentObject>& object : Scenery)
            shown.push_back(object->GetGameObject().IsActiveSelf());
        return shown;
    }

    Engine::Sdk::RecordingPublisherKit* Kit = nullptr;
    Engine::Sdk::RecordingSocialSdk* Social = nullptr;
    Engine::Ref<Engine::Text> LevelLabel;
    Engine::Ref<Engine::Text> DayLabel;
    Engine::Ref<Engine::GameObject> Hint;
    std::vector<Engine::Ref<EnvironmentObject>> Scenery;
    Engine::Ref<Engine::MeshRenderer> Canvas;

private:
    Engine::MemoryKeyValueStore* _store = nullptr;
    uint64_t _runSeed = 0;
};
