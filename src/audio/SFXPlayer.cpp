/*
 * Plays clips on audio sources that it adds to its own game object and reuses. Play first makes
 * sure the sources exist, picks one by whether the clip loops, then sets group, clip and volume
 * before starting it. A one-shot source needs no handing back, while a looping one stays in use
 * until Stop returns it.
 */
#include "audio/SFXPlayer.hpp"

#include "audio/ProfileAudio.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"

namespace Velto::Audio {

SFXPlayer::SFXPlayer(const Setup& setup) : _sFXGroup(setup.SFXGroup), _uIGroup(setup.UIGroup) {}

void SFXPlayer::Start() {
    EnsureSources();
}

void SFXPlayer::EnsureSources() {
    if (_audioSources.has_value())
        return;
    _audioSources.emplace(OneShotSourceCount, [this] { return AddSource(false); });
    _loopingSources.emplace(1, [this] { return AddSource(true); });
    // Brings the new sources in line with the profile's switch; the same value is written back, so
    // the switch itself keeps its setting.
    SetMute(IsMuted());
}

SFXPlayer::SourceRef SFXPlayer::AddSource(bool loop) {
    auto& source = GetGameObject().AddComponent<Engine::AudioSource>();
    source.Loop = loop;
    return SourceRef(&source);
}

bool SFXPlayer::IsMuted() const {
    return !ProfileAudio::State().UseSfx;
}

void SFXPlayer::SetMute(bool mute) {
    ProfileAudio::State().UseSfx = !mute;
    auto apply = [mute](const SourceRef& source) {
        if (Engine::AudioSource* live = source.Get())
            live->Mute = mute;
    };
    if (_audioSources.has_value())
        _audioSources->ForEach(apply);
    if (_loopingSources.has_value())
        _loopingSources->ForEach(apply);
}

SFXPlayer::SourceRef SFXPlayer::TakeOneShot() {
    SourceRef source;
    // Ends at the first idle source. If all three tried are playing, the third is returned and
    // Play cuts its sound off: with sources 0 to 2 busy, source 2 is reused.
    for (int taken = 0; taken < SourcesTriedPerPlay; ++taken) {
        source = _audioSources->Get();
        if (source && !source->IsPlaying())
            break;
    }
    return source;
}

Engine::AudioSource* SFXPlayer::Play(Engine::AudioClip* clip, bool loop, bool inGame, float volume) {
    EnsureSources();
    SourceRef taken = loop ? _loopingSources->Get() : TakeOneShot();
    Engine::AudioSource* source = taken.Get();
    if (source == nullptr) {
        Engine::Log::Info("[SFX PLAYER] Failed to get available source, returning null AudioSource");
        return nullptr;
    }
    source->SetOutputGroup(inGame ? _sFXGroup.Get() : _uIGroup.Get());
    source->SetClip(clip);
    source->SetVolume(volume);
    source->Play();
    return source;
}

void SFXPlayer::PlayInGame(Engine::AudioClip* clip, float volume) {
    Play(clip, false, true, volume);
}

void SFXPlayer::PlayInUI(Engine::AudioClip* clip, float volume) {
    Play(clip, false, false, volume);
}

void SFXPlayer::Stop(Engine::AudioSource* source) {
    if (source == nullptr)
        return;
    source->Stop();
    // The Loop flag set in AddSource tells the two kinds apart; a one-shot source is only stopped
    // and stays in the ring.
    if (source->Loop && _loopingSources.has_value())
        _loopingSources->Free(SourceRef(source));
}

std::vector<Engine::AudioSource*> SFXPlayer::GetOneShotSources() const {
    std::vector<Engine::AudioSource*> sources;
    if (_audioSources.has_value())
        _audioSources->ForEach([&](const SourceRef& source) { sources.push_back(source.Get()); });
    return sources;
}

// Zero until the sources have been made, as asking does not make them.
int SFXPlayer::GetFreeLoopingCount() const {
    return _loopingSources.has_value() ? _loopingSources->FreeCount() : 0;
}

int SFXPlayer::GetUsedLoopingCount() const {
    return _loopingSources.has_value() ? _loopingSources->UsedCount() : 0;
}

} // namespace Velto::Audio
