#include "platform/audio/AudioSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/audio/AudioMixThread.hpp"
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
    _mixThread.reset();
    _runtime.RemoveSystem(FramePhase::Audio, *this);
}

void AudioSystem::SetOutput(std::unique_ptr<IAudioOutput> output) {
    // The thread feeds the output being replaced: it ends first (it takes the mix lock, so not under it).
    _mixThread.reset();
    {
        std::lock_guard lock(_mixMutex);
        _mixedAhead.clear();
    }
    _output = output != nullptr ? std::move(output) : std::make_unique<NullAudioOutput>(DefaultSampleRate);
#if !defined(__EMSCRIPTEN__)
    if (_runtime.GetSettings().MixSoundOnItsOwnThread && _output->IsOpen() && _output->BeginMixingAhead()) {
        _mixRate = _output->GetSampleRate();
        _mixThread = std::make_unique<AudioMixThread>(
            *_output, [this](float* stereo, int frames) { MixAhead(stereo, frames); });
    }
#endif
}

AudioMixer& AudioSystem::CreateMixer(std::string name) {
    _mixers.push_back(std::make_unique<AudioMixer>(std::move(name)));
    return *_mixers.back();
}

void AudioSystem::Add(AudioSource& source) {
    _sources.Add(source);
}

void AudioSystem::Remove(AudioSource& source) {
    {
        std::lock_guard lock(_mixMutex);
        std::erase(_mixedAhead, &source);
    }
    _sources.Remove(source);
}

std::vector<AudioSource*> AudioSystem::GetSources() const {
    return _sources.Live();
}

double AudioSystem::GetMixerTime() const {
    return static_cast<double>(_framesRendered.load()) / _output->GetSampleRate();
}

void AudioSystem::RunPhase(FramePhase phase) {
    if (phase != FramePhase::Audio)
        return;
    const Clock& clock = _runtime.GetClock();
    for (const auto& mixer : _mixers)
        mixer->Advance(clock.UnscaledDeltaTime(), clock.DeltaTime());

    const bool lost = _mixThread != nullptr ? _mixThread->HasFailed() : !_output->IsConnected();
    if (lost) {
        Log::Warning("[AUDIO] The sound device " + _output->Describe() + " has gone; playing silently");
        SetOutput(nullptr);
    }
    if (_mixThread != nullptr)
        HandOverSources();
    else
        MixFrame(clock.UnscaledDeltaTime());
}

void AudioSystem::MixFrame(double realSeconds) {
    // Whole output frames for this frame's real time; the fraction carries over so no time is lost.
    const int rate = _output->GetSampleRate();
    _frameRemainder += realSeconds * rate;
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
    {
        std::lock_guard lock(_mixMutex);
        _sources.ForEachLive([&](AudioSource& source) {
            if (!source.IsActiveAndEnabled())
                return;
            source.PrepareMix(frames);
            source.Render(mix, frames, rate);
        });
    }
    if (mix != nullptr)
        _output->Submit(mix, frames);
}

void AudioSystem::HandOverSources() {
    std::lock_guard lock(_mixMutex);
    // A gain glides to the frame's value over twice the time the last frame took (the mixer clock's time
    // since the last hand-over), and never less than 50 ms: a fade the game moves frame by frame then
    // never stands still at one frame's value while a late frame is awaited, and a fade down and up
    // again (one theme to the next) never rests at silence. The glide is no longer than the longest
    // step the game's clocks take, 0.1 s, however long the game stalled.
    const int64_t rendered = _framesRendered.load();
    const int64_t sinceLast = rendered - _framesAtHandOver;
    _framesAtHandOver = rendered;
    const int glide = static_cast<int>(std::clamp<int64_t>(2 * sinceLast, _mixRate / 20, _mixRate / 10));
    _mixedAhead.clear();
    _sources.ForEachLive([&](AudioSource& source) {
        if (!source.IsActiveAndEnabled())
            return;
        source.PrepareMix(glide);
        _mixedAhead.push_back(&source);
    });
}

void AudioSystem::MixAhead(float* stereo, int frames) {
    std::lock_guard lock(_mixMutex);
    for (AudioSource* source : _mixedAhead)
        source->Render(stereo, frames, _mixRate);
    _framesRendered += frames;
}

} // namespace Engine
