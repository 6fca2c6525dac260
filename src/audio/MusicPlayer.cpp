/*
 * Plays one looping theme at a time on a source it adds to its own object, fading between themes
 * in routines. Play and stop requests all run PlayCR, whose volume changes go through
 * SetVolume01CR, where a shared flag lets one fade run at a time. Muting is kept in the profile
 * state, apart from the remembered volume.
 */
#include "audio/MusicPlayer.hpp"

#include <algorithm>

#include "audio/ProfileAudio.hpp"
#include "core/Duration.hpp"
#include "platform/GameObject.hpp"

namespace Velto::Audio {

namespace {

// Frees the fade turn when a fade's routine ends for any reason: also when it is cut short because the
// player's object went inactive, which would otherwise leave every later fade waiting for ever.
class FadeTurn {
public:
    explicit FadeTurn(Engine::Ref<MusicPlayer> player, bool& flag) : _player(player), _flag(flag) {
        _flag = true;
    }
    ~FadeTurn() {
        // The flag is a member of the player, so it may be written only while the player still
        // exists.
        if (_player)
            _flag = false;
    }
    FadeTurn(const FadeTurn&) = delete;
    FadeTurn& operator=(const FadeTurn&) = delete;

private:
    Engine::Ref<MusicPlayer> _player;
    bool& _flag;
};

} // namespace

MusicPlayer::MusicPlayer(const Setup& setup)
    : _menuTheme(setup.MenuTheme), _gameTheme(setup.GameTheme), _musicGroup(setup.MusicGroup) {}

void MusicPlayer::Awake() {
    auto& source = GetGameObject().AddComponent<Engine::AudioSource>();
    source.SetOutputGroup(_musicGroup.Get());
    source.Loop = true;
    _source = Engine::Ref<Engine::AudioSource>(&source);
    _volume01 = 1.0f;
    // Applies the stored setting to the new source, so _source and _volume01 must be set first.
    SetMute(IsMuted());
}

bool MusicPlayer::IsMuted() const {
    return !ProfileAudio::State().UseMusic;
}

void MusicPlayer::SetMute(bool mute) {
    ProfileAudio::State().UseMusic = !mute;
    // Mute has to change before SetVolume01, which skips a muted source. Unmuting thus applies the
    // volume remembered meanwhile.
    if (Engine::AudioSource* source = _source.Get())
        source->Mute = mute;
    SetVolume01(_volume01);
}

void MusicPlayer::SetVolume01(float volume01) {
    _volume01 = volume01;
    Engine::AudioSource* source = _source.Get();
    if (source != nullptr && !source->Mute)
        source->SetVolume(volume01);
}

void MusicPlayer::PlayMenuTheme(float volume01, float fadeDuration) {
    StartRoutine(PlayCR(_menuTheme, volume01, fadeDuration));
}

void MusicPlayer::PlayGameTheme(float volume01, float fadeDuration) {
    StartRoutine(PlayCR(_gameTheme, volume01, fadeDuration));
}

void MusicPlayer::Stop(float fadeDuration) {
    StartRoutine(PlayCR(Engine::Ref<Engine::AudioClip>(), 0.0f, fadeDuration));
}

Engine::Routine MusicPlayer::PlayCR(Engine::Ref<Engine::AudioClip> clip, float volume01, float fadeDuration) {
    Engine::AudioSource* source = _source.Get();
    if (source == nullptr)
        co_return;
    // Another theme fades out fully before the new one fades in, so a switch takes about twice
    // fadeDuration. The same theme plays on and only its volume moves.
    if (source->IsPlaying() && source->GetClip() != clip.Get()) {
        co_await SetVolume01CR(0.0f, fadeDuration);
        // The source may have gone during the fade, so it is fetched again.
        if ((source = _source.Get()) == nullptr)
            co_return;
        source->Stop();
    }
    if (clip && !source->IsPlaying()) {
        source->SetClip(clip.Get());
        source->Play();
    }
    co_await SetVolume01CR(volume01, fadeDuration);
}

Engine::Routine MusicPlayer::SetVolume01CR(float volume01, float duration) {
    while (_settingVolume01)
        co_await Engine::WaitForNextFrame{};
    FadeTurn turn(Engine::Ref<MusicPlayer>(this), _settingVolume01);
    Engine::AudioSource* source = _source.Get();
    // Read after the wait, so this fade starts where the previous one ended.
    const float from = source != nullptr ? source->GetVolume() : _volume01;
    const float to = volume01;
    // A zero-length timer would run on the clock's own reading for the first second of the game.
    if (duration <= 0.0f) {
        SetVolume01(to);
        co_return;
    }
    const Velto::Core::Duration fade(duration);
    while (!fade.IsDone()) {
        // From 0.2 to 1.0, a progress of 0.5 gives 0.6.
        SetVolume01(from + (to - from) * std::clamp(fade.Progress01(), 0.0f, 1.0f));
        co_await Engine::WaitForNextFrame{};
    }
    // The last step in the loop can fall short of the target, so it is set exactly here.
    SetVolume01(to);
}

} // namespace Velto::Audio
