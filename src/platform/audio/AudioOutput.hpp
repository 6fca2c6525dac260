// Where the mixed sound goes: a device stream, or nowhere when there is no device.
#pragma once

#include <memory>
#include <string>

namespace Engine {

class IAudioOutput {
public:
    virtual ~IAudioOutput() = default;
    // False when the output drops everything (no device); the mix is then not computed at all.
    virtual bool IsOpen() const = 0;
    // Frames per second the output expects.
    virtual int GetSampleRate() const = 0;
    // Interleaved stereo floats in [-1, 1]. Never blocks and never drops: a queue grows instead.
    virtual void Submit(const float* stereo, int frames) = 0;
    virtual std::string Describe() const = 0;

    // A device stream that can say how much it still holds may be fed from the audio thread, which keeps
    // it a short lead ahead on the device's own clock. This asks the output to be fed so: it then starts
    // without a margin of its own, and only that thread calls Submit, QueuedFrames and IsConnected.
    // False when it cannot be (no threads on this platform, or an output that keeps no queue); each frame
    // then submits its own time.
    virtual bool BeginMixingAhead() { return false; }
    // Frames submitted that the device has yet to play.
    virtual int QueuedFrames() { return 0; }
    // False once the device has gone (unplugged, its sound server ended, its file could not be written).
    virtual bool IsConnected() { return true; }
};

// Silence: keeps time, plays nothing.
class NullAudioOutput final : public IAudioOutput {
public:
    explicit NullAudioOutput(int sampleRate = 44100) : _sampleRate(sampleRate) {}
    bool IsOpen() const override { return false; }
    int GetSampleRate() const override { return _sampleRate; }
    void Submit(const float* stereo, int frames) override {
        (void)stereo;
        (void)frames;
    }
    std::string Describe() const override { return "silent output"; }

private:
    int _sampleRate;
};

// The default sound device through OpenAL; nullptr when no device or context can be opened.
std::unique_ptr<IAudioOutput> OpenDeviceOutput(int sampleRate);

} // namespace Engine
