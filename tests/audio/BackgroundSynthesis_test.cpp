#include <gtest/gtest.h>

#include <vector>

#include "NeedsThreads.hpp"
#include "audio/BackgroundSynthesis.hpp"
#include "platform/audio/ClipSynth.hpp"

using Engine::ClipSynth;
using Velto::Audio::BackgroundSynthesis;
using Sound = ClipSynth::Sound;

namespace {

const std::vector<Sound> AllSounds = {Sound::MenuTheme,   Sound::GameTheme, Sound::SuccessChime,
                                      Sound::PaintSplash, Sound::UiClick,   Sound::LikeTick};

std::vector<std::vector<float>> SynthesisedHere() {
    std::vector<std::vector<float>> samples;
    for (Sound sound : AllSounds)
        samples.push_back(ClipSynth::Samples(sound));
    return samples;
}

// Whichever thread makes a sound and whenever it is taken, it is the same sound to the last bit: taken
// while the worker makes it or before it began, made a frame at a time without a worker, or taken twice.
TEST(BackgroundSynthesisTest, EverySoundIsTheSameWhoeverMakesItAndWhenever) {
    const std::vector<std::vector<float>> expected = SynthesisedHere();
    struct Case {
        const char* Name;
        bool OnWorker;
        int MadeAhead; // MakeNext calls before the sounds are taken
    };
    for (const Case& c :
         {Case{"worker", true, 0}, Case{"worker, made ahead is nothing", true, 3},
          Case{"no worker, taken at once", false, 0}, Case{"no worker, two made ahead", false, 2},
          Case{"no worker, all made ahead", false, 6}}) {
        if (c.OnWorker && !TestsHaveThreads)
            continue; // the page's build has no worker to draw on
        SCOPED_TRACE(c.Name);
        BackgroundSynthesis synthesis(AllSounds, c.OnWorker);
        for (int i = 0; i < c.MadeAhead; ++i)
            EXPECT_EQ(synthesis.MakeNext(), !c.OnWorker) << "a call makes one only without a worker";
        // Taken in the reverse order, so a worker is caught both before and after each sound.
        for (size_t i = AllSounds.size(); i-- > 0;)
            EXPECT_EQ(synthesis.Take(AllSounds[i]), expected[i]) << static_cast<int>(AllSounds[i]);
        EXPECT_FALSE(synthesis.MakeNext()) << "every sound is taken";
        EXPECT_EQ(synthesis.Take(Sound::UiClick), expected[4]) << "a sound taken again is made again";
    }
}

// A synthesis dropped before anything is taken stops and joins its worker (the sanitizers see the rest).
TEST(BackgroundSynthesisTest, ASynthesisDroppedEarlyEndsCleanly) {
    for (int i = 0; i < 3; ++i)
        BackgroundSynthesis synthesis(AllSounds);
    BackgroundSynthesis partly(AllSounds);
    EXPECT_EQ(partly.Take(Sound::LikeTick), ClipSynth::Samples(Sound::LikeTick));
}

} // namespace
