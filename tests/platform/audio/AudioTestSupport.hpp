// Audio tests run on the null OpenAL driver and, where they inspect the mix, on a recording output.
#pragma once

#include <cstdlib>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/audio/AudioClip.hpp"
#include "platform/audio/AudioOutput.hpp"
#include "platform/audio/AudioSystem.hpp"

// Keeps every frame it is given, as if a device had played it.
class RecordingOutput final : public Engine::IAudioOutput {
public:
    explicit RecordingOutput(std::vector<float>& frames) : _frames(frames) {}
    bool IsOpen() const override { return true; }
    int GetSampleRate() const override { return 44100; }
    void Submit(const float* stereo, int frames) override {
        _frames.insert(_frames.end(), stereo, stereo + frames * 2);
    }
    std::string Describe() const override { return "recording"; }

private:
    std::vector<float>& _frames;
};

class AudioTest : public EngineTest {
protected:
    AudioTest() {
        setenv("ALSOFT_DRIVERS", "null", 0);
        Audio = &Runtime->Service<Engine::AudioSystem>();
    }
    // A mono clip of a constant level, so the mix shows the gain directly.
    static std::unique_ptr<Engine::AudioClip> Constant(double seconds, float level = 0.5f) {
        return Engine::AudioClip::Create("constant", 1, 44100,
                                         std::vector<float>(static_cast<size_t>(seconds * 44100), level));
    }
    void Record() { Audio->SetOutput(std::make_unique<RecordingOutput>(Mixed)); }

    Engine::AudioSystem* Audio = nullptr;
    std::vector<float> Mixed;
};
