/*
 * Runs a table of synthesised sounds through shared checks of length, loudness, repeatability and
 * clean ends, then checks how AudioClip accepts raw PCM. Each table test builds its clips afresh
 * by calling Make, so one more row is all a new sound needs to be covered. The clips are inspected
 * as plain samples, without playing them.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <functional>

#include "AudioTestSupport.hpp"
#include "platform/audio/ClipSynth.hpp"

using namespace Engine;

namespace {

struct SynthCase {
    const char* Name;
    std::function<std::unique_ptr<AudioClip>()> Make;
    double Seconds;
    bool Loops;
};

const SynthCase Cases[] = {
    {"SuccessChime", ClipSynth::SuccessChime, 1.4, false},
    {"LikeTick", ClipSynth::LikeTick, 0.07, false},
    {"UiClick", ClipSynth::UiClick, 0.05, false},
    {"PaintSplash", ClipSynth::PaintSplash, 0.45, false},
    {"MenuTheme", ClipSynth::MenuTheme, 19.2, true},
    {"GameTheme", ClipSynth::GameTheme, 16.0, true},
};

TEST(ClipSynthTest, EverySoundIsAudibleUnclippedAndOfItsLength) {
    for (const SynthCase& c : Cases) {
        auto clip = c.Make();
        ASSERT_NE(clip, nullptr) << c.Name;
        EXPECT_EQ(clip->GetName(), c.Name);
        EXPECT_EQ(clip->GetChannels(), 1) << c.Name;
        EXPECT_EQ(clip->GetFrequency(), 44100) << c.Name;
        EXPECT_NEAR(clip->GetLength(), c.Seconds, 1e-3) << c.Name;
        EXPECT_GT(clip->GetPeak(), 0.4f) << c.Name;
        EXPECT_LE(clip->GetPeak(), 0.81f) << c.Name;
        // RMS covers the whole clip, so one loud click followed by silence cannot pass on its peak
        // alone.
        EXPECT_GT(clip->GetRms(), 0.02f) << c.Name;
    }
}

TEST(ClipSynthTest, SoundsAreTheSameEveryTime) {
    // Two separate calls must agree sample for sample, so a generator may not carry random state
    // from one call to the next.
    for (const SynthCase& c : Cases)
        EXPECT_EQ(c.Make()->GetSamples(), c.Make()->GetSamples()) << c.Name;
}

TEST(ClipSynthTest, ThemesLoopWithoutAJumpAndEffectsEndInSilence) {
    for (const SynthCase& c : Cases) {
        auto clip = c.Make();
        const std::vector<float>& samples = clip->GetSamples();
        // The largest step between neighbouring samples is the yardstick for the loop seam, where
        // the last sample is followed by the first.
        float largestStep = 0.0f;
        for (size_t i = 1; i < samples.size(); ++i)
            largestStep = std::max(largestStep, std::abs(samples[i] - samples[i - 1]));
        const float seam = std::abs(samples.front() - samples.back());
        if (c.Loops) {
            EXPECT_LE(seam, largestStep) << c.Name << ": the wrap is no sharper than the music itself";
            EXPECT_GT(std::abs(samples.front()) + std::abs(samples[100]), 0.0f)
                << c.Name << ": tails wrap into the start";
        } else {
            EXPECT_LT(std::abs(samples.back()), 0.02f) << c.Name;
        }
    }
}

TEST(AudioClipTest, BadPcmIsRefusedWithTheFieldNamed) {
    Engine::LogCapture logs;
    struct Bad {
        int Channels;
        int Rate;
        size_t Samples;
        const char* Fragment;
    };
    // Each row has a single fault: 6 samples divide evenly among 3 channels, while 5 cannot fill
    // whole stereo frames.
    for (const Bad& bad : {Bad{3, 44100, 6, "channels is 3"}, Bad{1, 0, 4, "sample rate is 0"},
                           Bad{2, 22050, 5, "samples holds 5 values"}}) {
        EXPECT_EQ(AudioClip::Create("splash", bad.Channels, bad.Rate, std::vector<float>(bad.Samples)),
                  nullptr);
        EXPECT_TRUE(logs.Contains(LogLevel::Error, std::string("Clip 'splash': ") + bad.Fragment))
            << bad.Fragment;
    }
    auto stereo = AudioClip::FromInt16("pcm", 2, 22050, {16384, -32768, 0, 32767});
    ASSERT_NE(stereo, nullptr);
    EXPECT_EQ(stereo->GetFrameCount(), 2);
    // 16-bit values are divided by 32768, so 16384 gives 0.5 and -32768 gives -1. Four values in
    // two channels make two frames.
    EXPECT_FLOAT_EQ(stereo->GetSample(0, 0), 0.5f);
    EXPECT_FLOAT_EQ(stereo->GetSample(0, 1), -1.0f);
    EXPECT_NEAR(stereo->GetLength(), 2.0 / 22050.0, 1e-9);
}

} // namespace
