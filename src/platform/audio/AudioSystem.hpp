// The audio layer: the mixer clock, the sources and mixers, and the output.
//
// Each frame, in the audio phase, mixer transitions run on the frame's time and every source takes the
// gain it is mixed at. Who moves the mixer clock depends on the output:
// - Frame-driven (no device, a test's recording output, the page, a headless run): the clock moves by
//   the frame's real time and the sources advance (and are mixed, when a device is open) by as much, so
//   a run on simulated time hears and plays exactly the same every time.
// - Mixed ahead (a device, natively, when the runtime's settings ask for it): an audio thread mixes the
//   sources on the device's own clock, a short lead ahead of what it plays, so no stall of the game
//   starves the device. The mixer clock is then the device's: it runs on during a long frame while the
//   game's clocks wait (and their steps are clamped after it), and the sources' playing state and time
//   follow it. What the game changes (play, stop, volumes, snapshots) is heard from the next block.
#pragma once

#include <atomic>
#include <cstdint>
#include <memory>
#include <mutex>
#include <string>
#include <vector>

#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/audio/AudioMixer.hpp"
#include "platform/audio/AudioOutput.hpp"

namespace Engine {

class AudioMixThread;
class AudioSource;

class AudioSystem final : public RuntimeService, public IFrameSystem {
public:
    static constexpr int DefaultSampleRate = 44100;

    // Opens the default sound device unless the runtime's settings say not to; without one the game plays
    // silently (and says so once).
    explicit AudioSystem(Runtime& runtime);
    ~AudioSystem() override;

    // Replaces the output (tests use a recording one); nullptr means silence. An audio thread feeding the
    // old output has stopped when this returns.
    void SetOutput(std::unique_ptr<IAudioOutput> output);
    IAudioOutput& GetOutput() { return *_output; }
    // The audio thread feeds the output (see above).
    bool IsMixingAhead() const { return _mixThread != nullptr; }

    // Mixers live as long as the runtime, so groups and snapshots can be referred to from anywhere.
    AudioMixer& CreateMixer(std::string name);

    void Add(AudioSource& source);
    void Remove(AudioSource& source);
    std::vector<AudioSource*> GetSources() const;

    // Seconds of sound the mixer clock has produced since start.
    double GetMixerTime() const;

    // Held while a block is mixed and while the game changes a source's voices; never across a frame.
    std::unique_lock<std::mutex> LockMix() { return std::unique_lock(_mixMutex); }

    void RunPhase(FramePhase phase) override;

private:
    void MixFrame(double realSeconds);
    // The sources the audio thread mixes until the next frame.
    void HandOverSources();
    // On the audio thread.
    void MixAhead(float* stereo, int frames);

    Runtime& _runtime;
    std::unique_ptr<IAudioOutput> _output;
    std::vector<std::unique_ptr<AudioMixer>> _mixers;
    RefList<AudioSource> _sources;
    std::vector<float> _mix;
    std::atomic<int64_t> _framesRendered{0};
    double _frameRemainder = 0.0;
    std::mutex _mixMutex;
    // Under _mixMutex: what the audio thread mixes, and at which rate.
    std::vector<AudioSource*> _mixedAhead;
    int _mixRate = DefaultSampleRate;
    int64_t _framesAtHandOver = 0;
    std::unique_ptr<AudioMixThread> _mixThread;
};

} // namespace Engine
