#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/audio/AudioSource.hpp"

namespace Engine {

AudioSystem::AudioSystem(Runtime& runtime) : _runtime(runtime) {
    const bool wanted = runtime.GetSettings().OpenSoundDevice;
    SetOutput(wanted ? OpenDeviceOutput(DefaultSampleRate) : nullptr);
    if (!wanted)
        Log::Info("[AUDIO] Sound is off for this run; playing silently");
    else if (_output->IsOpen())
        Log::Info("[AUDIO] Playing through " + _output->Describe());
    else
        Log::Info("[AUDIO] No sound device; playing silently");
    _runtime.AddSystem(FramePhase::Audio, *this);
}

AudioSystem::~AudioSystem() {
    _runtime.RemoveSystem(FramePhase::Audio, *this);
}

void AudioSystem::SetOutput(std::unique_ptr<IAudioOutput> output) {
    _output = output != nullptr ? std::move(output) : std::make_unique<NullAudioOutput>(DefaultSampleRate);
}

AudioMixer& AudioSystem::CreateMixer(std::string name) {
    _mixers.push_back(std::make_unique<AudioMixer>(std::move(name)));
    return *_mixers.back();
}

void AudioSystem::Add(AudioSource& source) {
    _sources.Add(source);
}

void AudioSystem::Remove(AudioSource& source) {
    _sources.Remove(source);
}

std::vector<AudioSource*> AudioSystem::GetSources() const {
    return _sources.Live();
}

double AudioSystem::GetMixerTime() const {
    return static_cast<double>(_framesRendered) / _output->GetSampleRate();
}

void AudioSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Audio)
        return;
    const Clock& clock = _runtime.GetClock();
    for (const auto& mixer : _mixers)
        mixer->Advance(clock.UnscaledDeltaTime(), clock.DeltaTime());

    // Whole output frames for this frame's real time; the fraction carries over so no time is lost.
    const int rate = _output->GetSampleRate();
    _frameRemainder += clock.UnscaledDeltaTime() * rate;
    const int frames = static_cast<int>(std::floor(_frameRemainder));
    _frameRemainder -= frames;
    if (frames <= 0)
        return;
    _framesRendered += frames;

    float* mix = nullptr;
    if (_output->IsOpen()) {
        _mix.assign(static_cast<size_t>(frames) * 2, 0.0f);
        mix = _mix.data();
    }
    _sources.ForEachLive([&](AudioSource& source) {
        if (source.IsActiveAndEnabled())
            source.Render(mix, frames, rate);
    });
    if (mix != nullptr)
        _output->Submit(mix, frames);
}

} // namespace Engine
