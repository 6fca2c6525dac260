#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace Engine {

AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), Mute(other.Mute), Loop(other.Loop), PlayOnAwake(other.PlayOnAwake),
      _clip(other._clip), _outputGroup(other._outputGroup), _volume(other._volume) {}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.Get())
        return;
    _clip = Ref<AudioClip>(clip);
    _playing = false;
    _paused = false;
}

void AudioSource::SetVolume(float volume) {
    _volume = std::clamp(volume, 0.0f, 1.0f);
}

bool AudioSource::CanPlay(const char* operation) const {
    if (IsActiveAndEnabled() && !IsGoingAway())
        return true;
    Log::Warning(std::string("[AUDIO] ") + operation + ": the audio source on '" + GetGameObject().GetName() +
                 "' is disabled or inactive and cannot play");
    return false;
}

void AudioSource::CutVoices() {
    if (_playing && !_paused && _main.Position > 0.0) {
        _tails.push_back(_main);
        _tails.back().FadeLeft = CutFadeFrames;
    }
    for (Voice& voice : _oneShots) {
        voice.FadeLeft = CutFadeFrames;
        _tails.push_back(voice);
    }
}

void AudioSource::Play() {
    if (!CanPlay("Play") || _clip.IsAbsent())
        return;
    // A sound restarted over itself fades out under the new start rather than breaking off.
    if (_playing && !_paused && _main.Position > 0.0) {
        _tails.push_back(_main);
        _tails.back().FadeLeft = CutFadeFrames;
    }
    _main = Voice{_clip, 0.0, 1.0f, Loop};
    _playing = true;
    _paused = false;
}

void AudioSource::Stop() {
    CutVoices();
    _playing = false;
    _paused = false;
    _main.Position = 0.0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    if (_playing)
        _paused = true;
}

void AudioSource::UnPause() {
    _paused = false;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip == nullptr || !CanPlay("PlayOneShot"))
        return;
    _oneShots.push_back(Voice{Ref<AudioClip>(clip), 0.0, std::max(volumeScale, 0.0f), false});
}

bool AudioSource::IsPlaying() const {
    return (_playing && !_paused) || !_oneShots.empty();
}

double AudioSource::GetTime() const {
    const AudioClip* clip = _clip.Get();
    return clip != nullptr && _playing ? _main.Position / clip->GetFrequency() : 0.0;
}

void AudioSource::SetTime(double seconds) {
    const AudioClip* clip = _clip.Get();
    if (clip == nullptr)
        return;
    _main.Position =
        std::clamp(seconds * clip->GetFrequency(), 0.0, static_cast<double>(clip->GetFrameCount()));
}

float AudioSource::GetEffectiveGain() const {
    if (Mute)
        return 0.0f;
    const AudioMixerGroup* group = _outputGroup.Get();
    return _volume * (group != nullptr ? group->GetEffectiveGain() : 1.0f);
}

bool AudioSource::RenderVoice(Voice& voice, float* output, int frames, int outputRate, float gainFrom,
                              float gainTo) {
    const AudioClip* clip = voice.Clip.Get();
    if (clip == nullptr || clip->GetFrameCount() == 0)
        return false;
    const double length = static_cast<double>(clip->GetFrameCount());
    const double step = static_cast<double>(clip->GetFrequency()) / outputRate;
    const bool fading = voice.FadeLeft >= 0;
    if (output == nullptr || (gainFrom <= 0.0f && gainTo <= 0.0f)) {
        if (fading)
            return false;
        voice.Position += step * frames;
    } else {
        const float from = gainFrom * voice.VolumeScale;
        const float change = (gainTo - gainFrom) * voice.VolumeScale / static_cast<float>(frames);
        const bool stereo = clip->GetChannels() == 2;
        for (int i = 0; i < frames; ++i) {
            if (voice.Position >= length) {
                if (!voice.Loops)
                    break;
                voice.Position = std::fmod(voice.Position, length);
            }
            float level = from + change * static_cast<float>(i + 1);
            if (fading) {
                if (voice.FadeLeft <= 0)
                    return false;
                level *= static_cast<float>(voice.FadeLeft--) / CutFadeFrames;
            }
            const int64_t frame = static_cast<int64_t>(voice.Position);
            const float left = clip->GetSample(frame, 0);
            const float right = stereo ? clip->GetSample(frame, 1) : left;
            float* frameOut = output + 2 * static_cast<ptrdiff_t>(i);
            frameOut[0] += left * level;
            frameOut[1] += right * level;
            voice.Position += step;
        }
        if (fading && voice.FadeLeft <= 0)
            return false;
    }
    if (voice.Position < length)
        return true;
    if (!voice.Loops)
        return false;
    voice.Position = std::fmod(voice.Position, length);
    return true;
}

void AudioSource::Render(float* output, int frames, int outputRate) {
    if (frames <= 0 || outputRate <= 0)
        return;
    const float gain = GetEffectiveGain();
    // A source that starts sounding starts at its gain; one that sounded ramps from where it was.
    const float from = _lastGain.value_or(gain);
    std::erase_if(_tails,
                  [&](Voice& voice) { return !RenderVoice(voice, output, frames, outputRate, from, from); });
    const bool sounding = (_playing && !_paused) || !_oneShots.empty();
    if (_playing && !_paused) {
        _main.Loops = Loop;
        if (!RenderVoice(_main, output, frames, outputRate, from, gain)) {
            _playing = false;
            _main.Position = 0.0;
        }
    }
    std::erase_if(_oneShots,
                  [&](Voice& voice) { return !RenderVoice(voice, output, frames, outputRate, from, gain); });
    if (sounding)
        _lastGain = gain;
    else
        _lastGain.reset();
}

void AudioSource::OnEnable() {
    Runtime::Current().Service<AudioSystem>().Add(*this);
    if (PlayOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    // Nothing renders a disabled source: its tails would otherwise sound when it is enabled again.
    _tails.clear();
    _lastGain.reset();
    LeaveRegistry<AudioSystem>(*this);
}

} // namespace Engine
