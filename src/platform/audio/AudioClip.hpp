// A sound held in memory: PCM samples (mono or stereo, interleaved, as floats in [-1, 1]) at a sample rate.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/Object.hpp"

namespace Engine {

class AudioClip : public Object {
public:
    // The samples themselves, shared with the voices that play them: a voice mixed on the audio thread
    // keeps them alive however the clip object's life ends on the game thread.
    struct Pcm {
        int Channels;
        int SampleRate;
        std::vector<float> Samples;
        int64_t FrameCount() const { return static_cast<int64_t>(Samples.size()) / Channels; }
        float Sample(int64_t frame, int channel) const { return Samples[frame * Channels + channel]; }
    };

    // nullptr (and an error line naming the clip and the field) when the channels are not 1 or 2, the
    // rate is not positive, or the samples do not divide into whole frames.
    static std::unique_ptr<AudioClip> Create(std::string name, int channels, int sampleRate,
                                             std::vector<float> samples);
    static std::unique_ptr<AudioClip> FromInt16(std::string name, int channels, int sampleRate,
                                                const std::vector<int16_t>& samples);

    int GetChannels() const { return _pcm->Channels; }
    // Frames per second.
    int GetFrequency() const { return _pcm->SampleRate; }
    // Samples per channel.
    int64_t GetFrameCount() const { return _pcm->FrameCount(); }
    // Seconds.
    double GetLength() const { return static_cast<double>(GetFrameCount()) / GetFrequency(); }
    const std::vector<float>& GetSamples() const { return _pcm->Samples; }
    float GetSample(int64_t frame, int channel) const { return _pcm->Sample(frame, channel); }
    const std::shared_ptr<const Pcm>& SharePcm() const { return _pcm; }
    // The largest absolute sample, and the root mean square over all samples.
    float GetPeak() const;
    float GetRms() const;

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

private:
    std::shared_ptr<const Pcm> _pcm;
};

} // namespace Engine
