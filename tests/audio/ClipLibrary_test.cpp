/*
 * Checks that the clip library turns registry entries into audible clips, keeps the ones it made,
 * and gives the same samples whether a clip is made on request or behind the game. The fixture
 * fills the registry with the default assets, and the tests look clips up by handle or by name.
 * ClipLibrary::Make builds a clip straight from a generator, a name and a pitch, and so serves as
 * the reference for what the library hands out.
 */
#include <gtest/gtest.h>

#include "AudioRig.hpp"
#include "audio/ClipLibrary.hpp"
#include "data/DefaultAssets.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/audio/ClipSynth.hpp"

using Engine::AudioClipAsset;
using Engine::LogLevel;
using Velto::Audio::ClipLibrary;

namespace {

class ClipLibraryTest : public AudioTest {
protected:
    // Both members are set before this body runs, so the library is fetched while the defaults are
    // still to be registered and has to find entries added later.
    ClipLibraryTest() : Registry(Runtime->Service<Engine::AssetRegistry>()) {
        Velto::Data::DefaultAssets::Register(Registry);
    }
    Engine::AssetRegistry& Registry;
    ClipLibrary& Library = Runtime->Service<ClipLibrary>();
};

TEST_F(ClipLibraryTest, EveryDefaultClipIsRealSoundAtItsPitch) {
    for (size_t i = 0; i < Registry.Count<AudioClipAsset>(); ++i) {
        Engine::AudioClipHandle handle(static_cast<uint32_t>(i));
        const Engine::AudioClip* clip = Library.Get(handle);
        ASSERT_NE(clip, nullptr);
        EXPECT_EQ(clip->GetName(), Registry.Get(handle)->Name);
        EXPECT_GT(clip->GetRms(), 0.01f) << clip->GetName();
        // The same pointer on a second call means the clip was kept; an equal copy would not pass.
        EXPECT_EQ(Library.Get(handle), clip) << "made twice";
    }
    // The chime synthesises at C5, so the first plays as made and the higher ones are shorter by the
    // pitch ratio.
    const auto chime = Engine::ClipSynth::SuccessChime();
    const Engine::AudioClip* c5 = Library.Find("success_chime_1");
    const Engine::AudioClip* e5 = Library.Find("success_chime_2");
    const Engine::AudioClip* g5 = Library.Find("success_chime_3");
    EXPECT_EQ(c5->GetSamples(), chime->GetSamples());
    // A higher pitch plays the same samples faster: 523.25 / 659.25 is about 0.794, so e5 lasts
    // some 79% of the chime, and g5, at 523.25 / 783.99, about 67%.
    EXPECT_NEAR(e5->GetLength(), chime->GetLength() * 523.25 / 659.25, 1e-3);
    EXPECT_NEAR(g5->GetLength(), chime->GetLength() * 523.25 / 783.99, 1e-3);
    // The library resamples one synthesis for every pitch: the same sound as a fresh synthesis at it.
    EXPECT_EQ(e5->GetSamples(), ClipLibrary::Make("chime", "e5", 659.25f)->GetSamples());
    EXPECT_EQ(g5->GetSamples(), ClipLibrary::Make("chime", "g5", 783.99f)->GetSamples());
    EXPECT_NE(Library.Find("snap_horizontal_1")->GetSamples(),
              Library.Find("snap_horizontal_2")->GetSamples());
    EXPECT_EQ(Logs.Count(LogLevel::Error, ""), 0);
}

TEST_F(ClipLibraryTest, MissingEntriesAndUnknownGeneratorsGiveNoClip) {
    EXPECT_EQ(Library.Get(Engine::AudioClipHandle()), nullptr);
    // An empty handle is no error; this must be read before the unknown name below logs one.
    EXPECT_EQ(Logs.Count(LogLevel::Error), 0);
    EXPECT_EQ(Library.Find("no_such_clip"), nullptr);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "no_such_clip"));

    Engine::AudioClipHandle hum = Registry.Add(AudioClipAsset{"hum", "organ", 220.0f, 1.0f});
    EXPECT_EQ(Library.Get(hum), nullptr);
    EXPECT_EQ(Library.Get(hum), nullptr);
    // The second Get fails without a second report, so a failed entry is remembered.
    EXPECT_EQ(Logs.Count(LogLevel::Error, "\"hum\" names the generator \"organ\""), 1);
}

TEST_F(ClipLibraryTest, TheThemesAreMadeWholeForMusic) {
    for (const char* generator : {"menu_theme", "game_theme"}) {
        SCOPED_TRACE(generator);
        // Make takes the generator first and the name second, the reverse of AudioClipAsset; with
        // both given as strings, a swap would still compile.
        auto theme = ClipLibrary::Make(generator, generator, 880.0f);
        ASSERT_NE(theme, nullptr);
        EXPECT_EQ(theme->GetName(), generator);
        EXPECT_GT(theme->GetLength(), 15.0) << "a theme is played in its own key, whatever the pitch";
        EXPECT_GT(theme->GetRms(), 0.01f);
    }
    EXPECT_EQ(ClipLibrary::Make("organ", "x", 440.0f), nullptr);
}

// Made behind the game, every clip of the registry is the one a library without the worker makes, to the
// last sample; MakeAll leaves none to be made later.
TEST_F(ClipLibraryTest, ClipsMadeBehindTheGameAreTheSameAndAllMadeAtTheEnd) {
    Library.StartMaking();
    // StartMaking returns with this clip still unmade; MakeAll is the call that finishes the work.
    EXPECT_FALSE(Library.IsMade("success_chime_2"));
    Library.MakeAll();
    // With an empty registry the loop would pass without checking anything.
    ASSERT_GT(Registry.Count<AudioClipAsset>(), 0u);
    for (size_t i = 0; i < Registry.Count<AudioClipAsset>(); ++i) {
        const AudioClipAsset& entry = *Registry.Get(Engine::AudioClipHandle(static_cast<uint32_t>(i)));
        SCOPED_TRACE(entry.Name);
        // Asked before Find, which would make a clip MakeAll had missed and so hide the gap.
        EXPECT_TRUE(Library.IsMade(entry.Name));
        const Engine::AudioClip* made = Library.Find(entry.Name);
        ASSERT_NE(made, nullptr);
        EXPECT_EQ(made->GetSamples(),
                  ClipLibrary::Make(entry.Generator, entry.Name, entry.Pitch)->GetSamples());
    }
    EXPECT_FALSE(Library.IsMade("no_such_clip"));
    EXPECT_EQ(Logs.Count(LogLevel::Error, ""), 0);
}

} // namespace
