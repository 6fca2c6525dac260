// The audio tree as the start-up scene builds it: a profile over an in-memory store, a mixer with music,
// effects and interface groups and three snapshots, and the audio manager with both players as children.
// Runs on the null sound driver; tests that listen to the mix record it.
#pragma once

#include <cstdlib>
#include <map>
#include <memory>
#include <optional>
#include <string>
#include <vector>

#include "../platform/audio/AudioTestSupport.hpp"
#include "audio/AudioManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Scene.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/storage/KeyValueStorage.hpp"
#include "platform/storage/MemoryKeyValueStore.hpp"
#include "player/Encryption.hpp"
#include "player/Profile.hpp"

class AudioRigTest : public AudioTest {
protected:
    // Mixer volumes in decibels per snapshot: music, effects, interface.
    struct Levels {
        float Music;
        float Sfx;
        float Ui;
    };
    static constexpr Levels MenuLevels{0.0f, -10.0f, 0.0f};
    static constexpr Levels GameLevels{-6.0f, 0.0f, -3.0f};
    static constexpr Levels PauseLevels{-20.0f, -80.0f, 0.0f};

    AudioRigTest() { InstallStore(); }

    // A new run of the application; the store keeps what was saved in the run before.
    void Restart() {
        std::map<std::string, std::string> saved = _store->Saved();
        // Clips are objects of the run that made them.
        MenuTheme.reset();
        GameTheme.reset();
        Runner.reset();
        Runtime.reset();
        Runtime = std::make_unique<Engine::Runtime>(Engine::Runtime::Settings{});
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
        Audio = &Runtime->Service<Engine::AudioSystem>();
        Mixed.clear();
        InstallStore();
        for (const auto& [key, value] : saved)
            _store->Set(key, value);
        EXPECT_TRUE(_store->Save().Ok());
        Logs.Clear();
    }

    // The profile component, loaded from the store; a new player starts with initialAudio (none: a
    // profile without the switches record).
    Velto::Player::Profile& CreateProfile(std::optional<Velto::Audio::AudioState> initialAudio) {
        Velto::Player::ProfileState initial;
        initial.Audio = initialAudio;
        initial.Version = 1;
        LoadTestScene("startup", [initial](Engine::Scene& scene) {
            scene.CreateObject("Profile").AddComponent<Velto::Player::Profile>(
                Velto::Player::Profile::Setup{false, initial});
        });
        return Velto::Player::Profile::Instance();
    }

    // The mixer, its groups and snapshots, and the audio tree in a scene of its own.
    void BuildAudio(Velto::Audio::SnapshotType start = Velto::Audio::SnapshotType::Menu,
                    float transitionSeconds = 1.0f) {
        auto& system = Runtime->Service<Engine::AudioSystem>();
        Mixer = &system.CreateMixer("GameMixer");
        MusicGroup = &Mixer->AddGroup("Music");
        SfxGroup = &Mixer->AddGroup("SFX");
        UiGroup = &Mixer->AddGroup("UI");
        // Following the game clock, so that only the manager's start-up can put it on real time.
        Mixer->UpdateMode = Engine::AudioMixerUpdateMode::Normal;
        Menu = &AddSnapshot("Menu", MenuLevels);
        Game = &AddSnapshot("Game", GameLevels);
        Pause = &AddSnapshot("Pause", PauseLevels);
        // Plain tones stand in for the themes: what matters here is which clip plays, and how loud.
        MenuTheme = Constant(3.0, 0.25f);
        GameTheme = Constant(3.0, 0.5f);

        Velto::Audio::AudioManager::Setup setup;
        setup.AudioMixer = Mixer;
        setup.StartSnapshot = start;
        setup.MenuSnapshot = Menu;
        setup.GameSnapshot = Game;
        setup.PauseSnapshot = Pause;
        setup.TransitionDuration = transitionSeconds;
        LoadTestScene("audio", [&](Engine::Scene& scene) {
            Engine::GameObject& root = scene.CreateObject("AudioManager");
            root.AddComponent<Velto::Audio::AudioManager>(setup);
            root.CreateChild("Music").AddComponent<Velto::Audio::MusicPlayer>(
                Velto::Audio::MusicPlayer::Setup{MenuTheme.get(), GameTheme.get(), MusicGroup});
            root.CreateChild("SFX").AddComponent<Velto::Audio::SFXPlayer>(
                Velto::Audio::SFXPlayer::Setup{SfxGroup, UiGroup});
        });
        Manager = &Velto::Audio::AudioManager::Instance();
        Music = Manager->MusicPlayer();
        Sfx = Manager->SFXPlayer();
    }

    void ExpectLevels(const Levels& levels) const {
        EXPECT_NEAR(MusicGroup->GetVolumeDb(), levels.Music, 0.01f);
        EXPECT_NEAR(SfxGroup->GetVolumeDb(), levels.Sfx, 0.01f);
        EXPECT_NEAR(UiGroup->GetVolumeDb(), levels.Ui, 0.01f);
    }

    // Every source on the effects player's object: its one-shot ring and its looping pool.
    std::vector<Engine::AudioSource*> EffectSources() const {
        std::vector<Engine::AudioSource*> sources;
        for (Engine::AudioSource* source : Audio->GetSources())
            if (&source->GetGameObject() == &Sfx->GetGameObject())
                sources.push_back(source);
        return sources;
    }

    Velto::Audio::AudioState& SavedSwitches() { return *Velto::Player::Profile::Instance().State().Audio; }
    Engine::MemoryKeyValueStore& Store() { return *_store; }

    Engine::AudioMixer* Mixer = nullptr;
    Engine::AudioMixerGroup* MusicGroup = nullptr;
    Engine::AudioMixerGroup* SfxGroup = nullptr;
    Engine::AudioMixerGroup* UiGroup = nullptr;
    Engine::AudioMixerSnapshot* Menu = nullptr;
    Engine::AudioMixerSnapshot* Game = nullptr;
    Engine::AudioMixerSnapshot* Pause = nullptr;
    std::unique_ptr<Engine::AudioClip> MenuTheme;
    std::unique_ptr<Engine::AudioClip> GameTheme;
    Velto::Audio::AudioManager* Manager = nullptr;
    Velto::Audio::MusicPlayer* Music = nullptr;
    Velto::Audio::SFXPlayer* Sfx = nullptr;

private:
    Engine::AudioMixerSnapshot& AddSnapshot(const char* name, const Levels& levels) {
        Engine::AudioMixerSnapshot& snapshot = Mixer->AddSnapshot(name);
        snapshot.SetVolumeDb(*MusicGroup, levels.Music);
        snapshot.SetVolumeDb(*SfxGroup, levels.Sfx);
        snapshot.SetVolumeDb(*UiGroup, levels.Ui);
        return snapshot;
    }
    void InstallStore() {
        _store = &Runtime->Service<Engine::KeyValueStorage>().Install(
            std::make_unique<Engine::MemoryKeyValueStore>());
    }

    Engine::MemoryKeyValueStore* _store = nullptr;
};
