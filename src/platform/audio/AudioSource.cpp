/*
 * Turns play and stop requests into voices and mixes those voices into interleaved stereo. Play,
 * PlayOneShot and Stop only start voices or move them into a list of fading tails; the sound is
 * made later, when Render passes each list through RenderVoice. PrepareMix comes before Render: it
 * takes the gain and the loop flag and drops voices whose clip is gone, so Render can work from
 * the voices alone. Both expect the mix lock to be held already, while the playback calls take it
 * themselves.
 */
#include "platform/audio/AudioSource.hpp"

#include <algorithm>
#include <cmath>
#include <cstddef>
#include <mutex>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/audio/AudioSystem.hpp"

namespace Engine {

namespace {

// No audio system, no audio thread: nothing to lock against.
std::unique_lock<std::mutex> LockMix() {
    if (Runtime::HasCurrent())
        if (AudioSystem* audio = Runtime::Current().FindService<AudioSystem>())
            return audio->LockMix();
    // An empty lock owns no mutex, so callers can hold it and let it go like a real one. The real
    // mutex is not recursive: code that holds it must not call a method here that locks again.
    return {};
}

} // namespace

// Only the settings are copied. Voices, tails and the playing state keep their defaults, so a copy
// starts silent even when its original is sounding.
AudioSource::AudioSource(const AudioSource& other)
    : Behaviour(other), Mute(other.Mute), Loop(other.Loop), PlayOnAwake(other.PlayOnAwake),
      _clip(other._clip), _outputGroup(other._outputGroup), _volume(other._volume) {}

// Torn down without being disabled first (never expected), it must still not be left to the audio thread.
AudioSource::~AudioSource() {
    LeaveRegistry<AudioSystem>(*this);
}

AudioSource::Voice AudioSource::StartVoice(AudioClip& clip, float volumeScale, bool loops) {
    return Voice{Ref<AudioClip>(&clip), clip.SharePcm(), 0.0, volumeScale, loops};
}

void AudioSource::SetClip(AudioClip* clip) {
    // Setting the same clip again leaves the main voice playing undisturbed.
    if (clip == _clip.Get())
        return;
    _clip = Ref<AudioClip>(clip);
    auto lock = LockMix();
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

// The caller holds the mix lock and clears the one-shots afterwards, since they are copied into
// the tails and not moved.
void AudioSource::CutVoices() {
    // A main voice still at position 0 has not been heard, so there is nothing to fade.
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
    auto lock = LockMix();
    // A sound restarted over itself fades out under the new start rather than breaking off.
    if (_playing && !_paused && _main.Position > 0.0) {
        _tails.push_back(_main);
        _tails.back().FadeLeft = CutFadeFrames;
    }
    _main = StartVoice(*_clip, 1.0f, Loop);
    _playing = true;
    _paused = false;
}

void AudioSource::Stop() {
    auto lock = LockMix();
    CutVoices();
    _playing = false;
    _paused = false;
    _main.Position = 0.0;
    _oneShots.clear();
}

void AudioSource::Pause() {
    auto lock = LockMix();
    // Holds only the main voice; one-shots go on sounding.
    if (_playing)
        _paused = true;
}

void AudioSource::UnPause() {
    auto lock = LockMix();
    _paused = false;
}

void AudioSource::PlayOneShot(AudioClip* clip, float volumeScale) {
    if (clip == nullptr || !CanPlay("PlayOneShot"))
        return;
    auto lock = LockMix();
    // A negative scale becomes 0, and the voice never loops, whatever Loop says.
    _oneShots.push_back(StartVoice(*clip, std::max(volumeScale, 0.0f), false));
}

bool AudioSource::IsPlaying() const {
    auto lock = LockMix();
    // Tails do not count, so this is false right after Stop although the fade may still be
    // sounding.
    return (_playing && !_paused) || !_oneShots.empty();
}

double AudioSource::GetTime() const {
    const AudioClip* clip = _clip.Get();
    auto lock = LockMix();
    // Position counts clip frames: 22050 frames into a 44100 Hz clip is 0.5 s. A paused voice
    // still reports its time, because pausing leaves _playing set.
    return clip != nullptr && _playing ? _main.Position / clip->GetFrequency() : 0.0;
}

void AudioSource::SetTime(double seconds) {
    const AudioClip* clip = _clip.Get();
    if (clip == nullptr)
        return;
    auto lock = LockMix();
    // A time past the end lands on the frame count: the next render then ends a voice that does
    // not loop and wraps a looping one to 0. Play starts a new voice, so a time set before it is
    // lost.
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
    const AudioClip::Pcm* clip = voice.Pcm.get();
    if (clip == nullptr || clip->FrameCount() == 0)
        return false;
    const double length = static_cast<double>(clip->FrameCount());
    // Clip frames per output frame: a 22050 Hz clip on a 44100 Hz output steps by 0.5, so each
    // clip frame is used twice, without interpolation.
    const double step = static_cast<double>(clip->SampleRate) / outputRate;
    const bool fading = voice.FadeLeft >= 0;
    if (output == nullptr || (gainFrom <= 0.0f && gainTo <= 0.0f)) {
        // A fade nobody can hear has no purpose, so the tail ends at once.
        if (fading)
            return false;
        voice.Position += step * frames;
    } else {
        const float from = gainFrom * voice.VolumeScale;
        const float change = (gainTo - gainFrom) * voice.VolumeScale / static_cast<float>(frames);
        const bool stereo = clip->Channels == 2;
        for (int i = 0; i < frames; ++i) {
            if (voice.Position >= length) {
                if (!voice.Loops)
                    break;
                // The remainder is kept so loops stay in time: in a clip of 100 frames, position
                // 100.5 becomes 0.5.
                voice.Position = std::fmod(voice.Position, length);
            }
            float level = from + change * static_cast<float>(i + 1);
            if (fading) {
                if (voice.FadeLeft <= 0)
                    return false;
                // The first faded frame has the full level, 220/220, and the last 1/220.
                level *= static_cast<float>(voice.FadeLeft--) / CutFadeFrames;
            }
            const int64_t frame = static_cast<int64_t>(voice.Position);
            const float left = clip->Sample(frame, 0);
            const float right = stereo ? clip->Sample(frame, 1) : left;
            float* frameOut = output + 2 * static_cast<ptrdiff_t>(i);
            // Added, not assigned, so voices pile up in a buffer the caller has zeroed.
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

void AudioSource::PrepareMix(int glideFrames) {
    _mixGain = GetEffectiveGain();
    _glideLeft = std::max(glideFrames, 1);
    // A clip destroyed while it sounds takes its sound with it.
    const auto gone = [](const Voice& voice) { return voice.Clip.IsAbsent(); };
    std::erase_if(_tails, gone);
    std::erase_if(_oneShots, gone);
    if (_playing && !_paused) {
        // The voice carries its own copy of the flag, so changing Loop takes effect on a playing
        // clip at the next frame.
        _main.Loops = Loop;
        if (gone(_main)) {
            _playing = false;
            _main.Position = 0.0;
        }
    }
}

void AudioSource::Render(float* output, int frames, int outputRate) {
    if (frames <= 0 || outputRate <= 0)
        return;
    // A source that starts sounding starts at its gain; one that sounded glides from where it was, to
    // arrive when the glide ends.
    const float from = _lastGain.value_or(_mixGain);
    // The glide is linear across blocks: from 0 to 1 with 2205 frames left, a block of 441 ends at
    // 0.2, and the next, with 1764 left, at 0.4.
    const float gain = _glideLeft > frames ? from + (_mixGain - from) * static_cast<float>(frames) /
                                                        static_cast<float>(_glideLeft)
                                           : _mixGain;
    _glideLeft = std::max(_glideLeft - frames, 0);
    std::erase_if(_tails,
                  [&](Voice& voice) { return !RenderVoice(voice, output, frames, outputRate, from, from); });
    // Read before rendering, since voices that end within this block still sounded in it.
    const bool sounding = (_playing && !_paused) || !_oneShots.empty();
    if (_playing && !_paused) {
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
    // Out of the mix first, so the audio thread never mixes it half stopped.
    LeaveRegistry<AudioSystem>(*this);
    // Stop takes the mix lock itself, so it has to finish before the lock below is taken.
    Stop();
    // Nothing renders a disabled source: its tails would otherwise sound when it is enabled again.
    auto lock = LockMix();
    _tails.clear();
    _lastGain.reset();
}

} // namespace Engine
