#include "scenes/SceneMusic.hpp"

#include "audio/AudioManager.hpp"
#include "audio/MusicPlayer.hpp"

namespace Pello {

void SceneMusic::Start() {
    // A scene loaded without the audio root (a tool, a test) stays silent.
    if (!Velto::Audio::AudioManager::Exists())
        return;
    Velto::Audio::AudioManager& audio = Velto::Audio::AudioManager::Instance();
    audio.TransitionTo(_snapshot);
    if (Velto::Audio::MusicPlayer* music = audio.MusicPlayer()) {
        if (_snapshot == Velto::Audio::SnapshotType::Menu)
            music->PlayMenuTheme();
        else
            music->PlayGameTheme();
    }
}

} // namespace Pello
