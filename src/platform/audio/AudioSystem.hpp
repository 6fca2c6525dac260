// The audio layer: the mixer clock, the sources and mixers, and the output. Each frame, in the audio
// phase, the clock moves by the frame's real time; sources advance (and are mixed, when a device is
// open) and mixer transitions run.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioOutput.hpp"

namespace Engine {

class AudioSource;

class AudioSystem final : public RuntimeService, public IFrameSystem {
public:
    static constexpr int DefaultSampleRate = 44100;

    // Opens the default sound device unless the runtime's settings say not to; without one the game plays
    // silently (and says so once).
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // Replaces the output (tests use a recording one); nullptr means silence.
    void SetOutput(std::unique_ptr<IAudioOutput> output);
    IAudioOutput& GetOutput() { return *_output; }

    // Mixers live as long as the runtime, so groups and snapshots can be referred to from anywhere.
    AudioMixer& CreateMixer(std::string name);

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    std::vector<AudioSource*> GetSources() const;

    // Seconds of sound the mixer clock has produced since start.
    double GetMixerTime() const;

    void RunPhase(FramePhase phase) override;

private:
    Runtime& _runtime;
    std::unique_ptr<IAudioOutput> _output;
    std::vector<std::unique_ptr<AudioMixer>> _mixers;
    RefList<AudioSource> _sources;
    std::vector<float> _mix;
    int64_t _framesRendered = 0;
    double _frameRemainder = 0.0;
};

} // namespace Engine
