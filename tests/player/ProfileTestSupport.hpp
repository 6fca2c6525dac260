// A start-up scene with the profile component over a store the test can look into.
#pragma once

#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/Scene.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "platform/storage/MemoryKeyValueStore.hpp"
#include "player/Encryption.hpp"
#include "player/PlayerEvents.hpp"
#include "player/Profile.hpp"
#include "player/ProfileJsonWriter.hpp"

class ProfileTest : public EngineTest {
protected:
    ProfileTest() {
        InstallStore();
        _subscriptions = {
            Velto::Player::PlayerEvents::AddOnLoadProfile(
                [this](const std::string& t) { Events.push_back("load " + t); }),
            Velto::Player::PlayerEvents::AddOnSaveProfile(
                [this](const std::string& t) { Events.push_back("save " + t); }),
            Velto::Player::PlayerEvents::AddOnProfileDataChange([this] { Events.push_back("change"); }),
        };
    }
    ~ProfileTest() override {
        Velto::Player::PlayerEvents::RemoveOnLoadProfile(_subscriptions[0]);
        Velto::Player::PlayerEvents::RemoveOnSaveProfile(_subscriptions[1]);
        Velto::Player::PlayerEvents::RemoveOnProfileDataChange(_subscriptions[2]);
    }

    // A new run of the application on a new, empty store, for tests that go through a table of cases.
    void Restart() {
        Runner.reset();
        Runtime.reset();
        Runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Settings{});
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
        InstallStore();
        Events.clear();
        Logs.Clear();
    }

    // The profile as the start-up scene creates it: loading runs in its creation step.
    Velto::Player::Profile& CreateProfile(bool verbose, Velto::Player::ProfileState initial = Initial()) {
        LoadTestScene("startup", [&](Engine::Scene& scene) {
            scene.CreateObject("Profile").AddComponent<Velto::Player::Profile>(
                Velto::Player::Profile::Setup{verbose, initial});
        });
        return Velto::Player::Profile::Instance();
    }

    // What a player starts with: sound and music on.
    static Velto::Player::ProfileState Initial() {
        Velto::Player::ProfileState state;
        state.Audio = Velto::Audio::AudioState{true, true};
        state.Version = 1;
        return state;
    }
    // A profile with progress in it, as a game would have saved it.
    static Velto::Player::ProfileState Played() {
        Velto::Player::ProfileState state = Initial();
        state.Stats.CurrentGameLevel = 4;
        state.Stats.AdditiveGameLevel = 12;
        state.Stats.RandomLevels = {3, 1, 2};
        state.WalletState.Currencies.push_back({"Coins", Velto::Currency::CurrencyType::Soft, 250});
        return state;
    }
    void StoreSave(const std::string& text, const std::string& hash) {
        Store().Set(Velto::Player::Profile::DataKey, text);
        Store().Set(Velto::Player::Profile::HashKey, hash);
        EXPECT_TRUE(Store().Save().Ok());
    }
    void StoreSave(const Velto::Player::ProfileState& state) {
        std::string text = Velto::Player::ProfileJsonWriter::Write(state);
        StoreSave(text, Velto::Player::Encryption::GenerateHashString(text));
    }

    Engine::MemoryKeyValueStore& Store() { return *_store; }
    // Every profile notice in the order heard: "load <text>", "save <text>", "change".
    std::vector<std::string> Events;

private:
    void InstallStore() {
        _store = &Runtime->Service<Engine::KeyValueStorage>().Install(
            std::make_unique<Engine::MemoryKeyValueStore>());
    }

    Engine::MemoryKeyValueStore* _store = nullptr;
    std::vector<Velto::Player::PlayerEvents::SubscriptionId> _subscriptions;
};
