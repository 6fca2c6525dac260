// The audio root for the whole run: owns the game's mixer, moves it between the menu, game and pause
// snapshots on real time, and gives access to the music and effects players on its children.
#pragma once

#include "audio/MusicPlayer.hpp"
#include "audio/SFXPlayer.hpp"
#include "audio/SnapshotType.hpp"
#include "core/IndestructibleSingletonBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioMixerSnapshot.hpp"

namespace Velto::Audio {

class AudioManager final : public Velto::Core::IndestructibleSingletonBehaviour<AudioManager> {
public:
    // Scene data. The players, when not given, are found on the manager's object or its children.
    struct Setup {
        Engine::AudioMixer* AudioMixer = nullptr;
        SnapshotType StartSnapshot = SnapshotType::Menu;
        bool UseMainCameraPos = false;
        Engine::AudioMixerSnapshot* GameSnapshot = nullptr;
        Engine::AudioMixerSnapshot* MenuSnapshot = nullptr;
        Engine::AudioMixerSnapshot* PauseSnapshot = nullptr;
        // Seconds of real time.
        float TransitionDuration = 0.0f;
        Velto::Audio::MusicPlayer* MusicPlayer = nullptr;
        Velto::Audio::SFXPlayer* SFXPlayer = nullptr;
    };

    AudioManager() = default;
    explicit AudioManager(const Setup& setup);

    Velto::Audio::MusicPlayer* MusicPlayer() const { return _musicPlayer.Get(); }
    Velto::Audio::SFXPlayer* SFXPlayer() const { return _sfxPlayer.Get(); }

    // Moves the mixer towards the snapshot of that type; the one chosen before is remembered.
    void TransitionTo(SnapshotType type);
    // Moves back to the snapshot before the last TransitionTo; a second call in a row does nothing.
    void TransitionToPrevious();
    // Music first, then effects.
    void SetMuteAll(bool mute);

    // The snapshot last chosen and the one before it; nullptr for none.
    Engine::AudioMixerSnapshot* GetSnapshot() const { return _snapshot.Get(); }
    Engine::AudioMixerSnapshot* GetLastSnapshot() const { return _lastSnapshot.Get(); }

protected:
    void OnSingletonAwake() override;

private:
    void MoveMixerTo(Engine::AudioMixerSnapshot& snapshot);

    Engine::Ref<Engine::AudioMixer> _audioMixer;
    SnapshotType _startSnapshot = SnapshotType::Menu;
    bool _useMainCameraPos = false;
    Engine::Ref<Engine::AudioMixerSnapshot> _gameSnapshot;
    Engine::Ref<Engine::AudioMixerSnapshot> _menuSnapshot;
    Engine::Ref<Engine::AudioMixerSnapshot> _pauseSnapshot;
    // Seconds of real time.
    float _transitionDuration = 0.0f;
    Engine::Ref<Engine::AudioMixerSnapshot> _snapshot;
    Engine::Ref<Velto::Audio::MusicPlayer> _musicPlayer;
    Engine::Ref<Velto::Audio::SFXPlayer> _sfxPlayer;
    Engine::Ref<Engine::AudioMixerSnapshot> _lastSnapshot;
};

} // namespace Velto::Audio
