// The music: one looping source, a menu theme and a game theme, and volume fades between them on the
// scaled game clock (so they slow down and stop with the game's time scale).
#pragma once

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioMixerGroup.hpp"
#include "platform/audio/AudioSource.hpp"

namespace Velto::Audio {

class MusicPlayer : public Engine::MonoBehaviour {
public:
    // Scene data. The player never owns the clips.
    struct Setup {
        Engine::AudioClip* MenuTheme = nullptr;
        Engine::AudioClip* GameTheme = nullptr;
        Engine::AudioMixerGroup* MusicGroup = nullptr;
    };

    MusicPlayer() = default;
    explicit MusicPlayer(const Setup& setup);

    // Scene data for a theme that is still being made when the scene is built.
    void SetMenuTheme(Engine::AudioClip* clip) { _menuTheme = Engine::Ref<Engine::AudioClip>(clip); }
    void SetGameTheme(Engine::AudioClip* clip) { _gameTheme = Engine::Ref<Engine::AudioClip>(clip); }
    Engine::AudioClip* GetMenuTheme() const { return _menuTheme.Get(); }
    Engine::AudioClip* GetGameTheme() const { return _gameTheme.Get(); }

    // True while the profile's music switch is off.
    bool IsMuted() const;
    // Stores the switch in the profile and applies it; unmuting applies the last requested volume.
    void SetMute(bool mute);
    // Volumes 0 to 1, fades in seconds of scaled game time.
    void PlayMenuTheme(float volume01 = 1.0f, float fadeDuration = 0.5f);
    void PlayGameTheme(float volume01 = 1.0f, float fadeDuration = 0.5f);
    void Stop(float fadeDuration = 0.5f);
    // Sets the target volume at once; a muted source keeps its volume until unmuted.
    void SetVolume01(float volume01);

    // The one music source (absent before start-up), the volume last requested, and whether a fade runs.
    Engine::AudioSource* GetSource() const { return _source.Get(); }
    float GetVolume01() const { return _volume01; }
    bool IsSettingVolume() const { return _settingVolume01; }

    void Awake() override;

private:
    Engine::Routine SetVolume01CR(float volume01, float duration);
    Engine::Routine PlayCR(Engine::Ref<Engine::AudioClip> clip, float volume01, float fadeDuration);

    Engine::Ref<Engine::AudioClip> _menuTheme;
    Engine::Ref<Engine::AudioClip> _gameTheme;
    Engine::Ref<Engine::AudioMixerGroup> _musicGroup;
    Engine::Ref<Engine::AudioSource> _source;
    // 0 to 1.
    float _volume01 = 1.0f;
    bool _settingVolume01 = false;
};

} // namespace Velto::Audio
