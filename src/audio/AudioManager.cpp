/*
 * Sets up the mixer and players on awake, then switches snapshots while keeping one step of
 * history. The current and the last snapshot are shared by both transition methods, and a mixer
 * move starts only when the target exists and differs from the one before.
 */
#include "audio/AudioManager.hpp"

#include "platform/GameObject.hpp"
#include "platform/render/Camera.hpp"

namespace Velto::Audio {

AudioManager::AudioManager(const Setup& setup)
    : _audioMixer(setup.AudioMixer), _startSnapshot(setup.StartSnapshot),
      _useMainCameraPos(setup.UseMainCameraPos), _gameSnapshot(setup.GameSnapshot),
      _menuSnapshot(setup.MenuSnapshot), _pauseSnapshot(setup.PauseSnapshot),
      _transitionDuration(setup.TransitionDuration), _musicPlayer(setup.MusicPlayer),
      _sfxPlayer(setup.SFXPlayer) {}

void AudioManager::OnSingletonAwake() {
    // Unscaled time must be set before the first transition below, so that fades also run while
    // game time is stopped.
    if (Engine::AudioMixer* mixer = _audioMixer.Get())
        mixer->UpdateMode = Engine::AudioMixerUpdateMode::UnscaledTime;
    if (_musicPlayer.IsAbsent())
        _musicPlayer = GetGameObject().GetComponentInChildren<Velto::Audio::MusicPlayer>();
    if (_sfxPlayer.IsAbsent())
        _sfxPlayer = GetGameObject().GetComponentInChildren<Velto::Audio::SFXPlayer>();
    if (_useMainCameraPos)
        if (Engine::Camera* camera = Engine::Camera::Main())
            GetTransform().SetPosition(camera->GetTransform().GetPosition());
    TransitionTo(_startSnapshot);
}

void AudioManager::TransitionTo(SnapshotType type) {
    // Recorded even when the type stays the same or has no snapshot. After Menu, Game and Pause,
    // the last one is Game.
    _lastSnapshot = _snapshot;
    switch (type) {
    case SnapshotType::Pause:
        _snapshot = _pauseSnapshot;
        break;
    case SnapshotType::Game:
        _snapshot = _gameSnapshot;
        break;
    case SnapshotType::Menu:
        _snapshot = _menuSnapshot;
        break;
    }
    Engine::AudioMixerSnapshot* snapshot = _snapshot.Get();
    if (snapshot != nullptr && snapshot != _lastSnapshot.Get())
        MoveMixerTo(*snapshot);
}

void AudioManager::TransitionToPrevious() {
    Engine::AudioMixerSnapshot* previous = _lastSnapshot.Get();
    if (previous == nullptr || previous == _snapshot.Get())
        return;
    // Leaves _lastSnapshot alone, so both are now equal and a repeated call returns early above.
    _snapshot = _lastSnapshot;
    MoveMixerTo(*previous);
}

void AudioManager::SetMuteAll(bool mute) {
    // The music player also writes this to the profile state, so it changes the stored setting.
    if (Velto::Audio::MusicPlayer* music = _musicPlayer.Get())
        music->SetMute(mute);
    if (Velto::Audio::SFXPlayer* sfx = _sfxPlayer.Get())
        sfx->SetMute(mute);
}

void AudioManager::MoveMixerTo(Engine::AudioMixerSnapshot& snapshot) {
    // A snapshot always belongs to one mixer, which is the one it moves.
    snapshot.TransitionTo(_transitionDuration);
}

} // namespace Velto::Audio
