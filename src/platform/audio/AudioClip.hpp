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
    // nullptr (and an error line naming the clip and the field) when the channels are not 1 or 2, the
    // rate is not positive, or the samples do not divide into whole frames.
    static std::unique_ptr<AudioClip> Create(std::string name, int channels, int sampleRate,
                                             std::vector<float> samples);
    static std::unique_ptr<AudioClip> FromInt16(std::string name, int channels, int sampleRate,
                                                const std::vector<int16_t>& samples);

    int GetChannels() const { return _channels; }
    // Frames per second.
    int GetFrequency() const { return _sampleRate; }
    // Samples per channel.
    int64_t GetFrameCount() const { return static_cast<int64_t>(_samples.size()) / _channels; }
    // Seconds.
    double GetLength() const { return static_cast<double>(GetFrameCount()) / _sampleRate; }
    const std::vector<float>& GetSamples() const { return _samples; }
    float GetSample(int64_t frame, int channel) const { return _samples[frame * _channels + channel]; }
    // The largest absolute sample, and the root mean square over all samples.
    float GetPeak() const;
    float GetRms() const;

    AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples);

private:
    int _channels;
    int _sampleRate;
    std::vector<float> _samples;
};

} // namespace Engine
