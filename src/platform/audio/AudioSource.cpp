/*
 * Turns play requests into voices and mixes those voices into a stereo buffer. Play fills the main
 * voice and PlayOneShot appends to a list; Render then works out one gain for the whole block and
 * runs RenderVoice on the main voice, unless it is paused, and on each one-shot, dropping those
 * that have ended. OnEnable registers the source with the AudioSystem, whose frame phase calls
 * Render, and OnDisable stops the voices and leaves it.
 */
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

// Copies the settings but no voices, so a copy of a playing source starts out silent.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), Mute(other.Mute), Loop(other.Loop), PlayOnAwake(other.PlayOnAwake),
      _clip(other._clip), _outputGroup(other._outputGroup), _volume(other._volume) {}

void AudioSource::SetClip(AudioClip* clip) {
    if (clip == _clip.Get())
        return;
    _clip = Ref<AudioClip>(clip);
    // One-shots hold their own clip reference and keep sounding.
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

void AudioSource::Play() {
    if (!CanPlay("Play") || _clip.IsAbsent())
        return;
    _main = Voice{_clip, 0.0, 1.0f, Loop};
    _playing = true;
    _paused = false;
}

void AudioSource::Stop() {
    _playing = false;
    _paused = false;
    _main.Position = 0.0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    // Only the main voice is held; one-shots play on.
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

bool AudioSource::RenderVoice(Voice& voice, float* output, int frames, int outputRate, float gain) {
    const AudioClip* clip = voice.Clip.Get();
    if (clip == nullptr || clip->GetFrameCount() == 0)
        return false;
    const double length = static_cast<double>(clip->GetFrameCount());
    // Clip frames per output frame: a 22050 Hz clip at a 44100 Hz output steps by 0.5, so each
    // clip frame is used twice.
    const double step = static_cast<double>(clip->GetFrequency()) / outputRate;
    // With nothing to hear the position still advances, so a muted source keeps its place in time.
    if (output == nullptr || gain <= 0.0f) {
        voice.Position += step * frames;
    } else {
        const float level = gain * voice.VolumeScale;
        const bool stereo = clip->GetChannels() == 2;
        for (int i = 0; i < frames; ++i) {
            if (voice.Position >= length) {
                if (!voice.Loops)
                    break;
                // fmod keeps the fraction past the end, so loops do not drift: with a length of
                // 100, position 100.5 resumes at 0.5.
                voice.Position = std::fmod(voice.Position, length);
            }
            const int64_t frame = static_cast<int64_t>(voice.Position);
            const float left = clip->GetSample(frame, 0);
            const float right = stereo ? clip->GetSample(frame, 1) : left;
            float* frameOut = output + 2 * static_cast<ptrdiff_t>(i);
            // Added, not assigned, because voices and sources share the buffer. A mono sample goes
            // to both sides.
            frameOut[0] += left * level;
            frameOut[1] += right * level;
            voice.Position += step;
        }
    }
    if (voice.Position < length)
        return true;
    if (!voice.Loops)
        return false;
    // The branch that only moves the position can pass the end several times in one block: 90 +
    // 1024 in a clip of 100 frames leaves 14.
    voice.Position = std::fmod(voice.Position, length);
    return true;
}

void AudioSource::Render(float* output, int frames, int outputRate) {
    if (frames <= 0 || outputRate <= 0)
        return;
    const float gain = GetEffectiveGain();
    if (_playing && !_paused) {
        // Read anew for each block, so changing Loop affects a clip that is already playing.
        _main.Loops = Loop;
        if (!RenderVoice(_main, output, frames, outputRate, gain)) {
            _playing = false;
            _main.Position = 0.0;
        }
    }
    std::erase_if(_oneShots,
                  [&](Voice& voice) { return !RenderVoice(voice, output, frames, outputRate, gain); });
}

void AudioSource::OnEnable() {
    Runtime::Current().Service<AudioSystem>().Add(*this);
    if (PlayOnAwake)
        Play();
}

void AudioSource::OnDisable() {
    Stop();
    LeaveRegistry<AudioSystem>(*this);
}

} // namespace Engine
