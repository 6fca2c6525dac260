/*
 * Builds clips whose samples stay fixed once made and measures their loudness; both factories pass
 * the same checks, so their clips hold whole frames at a positive rate.
 */
#include "platform/audio/AudioClip.hpp"

#include <cmath>

#include "platform/Log.hpp"

namespace Engine {

// Checks nothing itself: with 0 channels FrameCount would divide by zero, so Create tests the
// values first.
AudioClip::AudioClip(std::string name, int channels, int sampleRate, std::vector<float> samples)
    : _pcm(std::make_shared<const Pcm>(Pcm{channels, sampleRate, std::move(samples)})) {
    SetName(std::move(name));
}

std::unique_ptr<AudioClip> AudioClip::Create(std::string name, int channels, int sampleRate,
                                             std::vector<float> samples) {
    std::string problem;
    // Channels come first because the last test divides by them. Empty samples pass and give a
    // clip of zero frames.
    if (channels != 1 && channels != 2)
        problem = "channels is " + std::to_string(channels) + ", expected 1 or 2";
    else if (sampleRate <= 0)
        problem = "sample rate is " + std::to_string(sampleRate) + ", expected a positive number";
    else if (samples.size() % static_cast<size_t>(channels) != 0)
        problem = "samples holds " + std::to_string(samples.size()) + " values, not whole frames of " +
                  std::to_string(channels) + " channels";
    if (!problem.empty()) {
        Log::Error("[AUDIO] Clip '" + name + "': " + problem);
        return nullptr;
    }
    return std::make_unique<AudioClip>(std::move(name), channels, sampleRate, std::move(samples));
}

std::unique_ptr<AudioClip> AudioClip::FromInt16(std::string name, int channels, int sampleRate,
                                                const std::vector<int16_t>& samples) {
    std::vector<float> converted(samples.size());
    // Dividing by 32768 keeps the result within [-1, 1]: -32768 becomes exactly -1, 32767 about
    // 0.99997.
    for (size_t i = 0; i < samples.size(); ++i)
        converted[i] = static_cast<float>(samples[i]) / 32768.0f;
    return Create(std::move(name), channels, sampleRate, std::move(converted));
}

float AudioClip::GetPeak() const {
    float peak = 0.0f;
    for (float sample : _pcm->Samples)
        peak = std::max(peak, std::abs(sample));
    return peak;
}

float AudioClip::GetRms() const {
    // Without this an empty clip would give 0/0, a NaN.
    if (_pcm->Samples.empty())
        return 0.0f;
    // Summed in double so a long clip's small squares are not rounded away.
    double sum = 0.0;
    for (float sample : _pcm->Samples)
        sum += static_cast<double>(sample) * sample;
    return static_cast<float>(std::sqrt(sum / static_cast<double>(_pcm->Samples.size())));
}

} // namespace Engine
