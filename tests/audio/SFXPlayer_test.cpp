/*
 * Checks the sound effect player on a running audio rig: which source a play takes, what happens
 * when sources are busy, stopped or destroyed, and what reaches the mix. Before a test body runs,
 * the fixture creates a profile, builds the audio, steps a frame and makes two clips that tell
 * plays apart. One-shot sounds rotate through a ring of eight sources whose position carries over
 * between plays, so expected indices depend on how many sources earlier plays looked at. Looping
 * sounds use a separate pool that grows. The last test measures mixed samples as well as source
 * state.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include "AudioRig.hpp"
#include "audio/ClipLibrary.hpp"
#include "data/DataManager.hpp"
#include "platform/Objects.hpp"

using Engine::AudioSource;
using Engine::LogLevel;
using Velto::Audio::AudioState;
using Velto::Audio::SFXPlayer;

namespace {

// Counted among the Info lines: once when a play finds no source, not at all when it cuts off a
// busy one. If this text drifts from the player's wording, the zero count passes without testing
// anything.
const char* const NoSourceLine = "[SFX PLAYER] Failed to get available source, returning null AudioSource";

class SFXPlayerTest : public AudioRigTest {
protected:
    SFXPlayerTest() { Build(); }
    void Build() {
        CreateProfile(AudioState{.UseSfx = true, .UseMusic = true});
        BuildAudio();
        Runner->StepFrame();
        Long = Constant(2.0, 0.5f);
        Other = Constant(2.0, 0.25f);
    }
    // A new run, with the ring at its first source.
    void Rebuild() {
        // The old run's clips go before Restart, and Build makes new ones for the new run.
        Long.reset();
        Other.reset();
        Restart();
        Build();
    }
    // A source outside the ring, null included, gives the ring's size (8), which matches no
    // expected index, so the comparison fails cleanly.
    size_t IndexOf(const AudioSource* source) {
        std::vector<AudioSource*> ring = Sfx->GetOneShotSources();
        return static_cast<size_t>(std::find(ring.begin(), ring.end(), source) - ring.begin());
    }
    int SourcesOnPlayer() const { return static_cast<int>(EffectSources().size()); }

    std::unique_ptr<Engine::AudioClip> Long;
    std::unique_ptr<Engine::AudioClip> Other;
};

TEST_F(SFXPlayerTest, StartMakesEightOneShotSourcesAndOneLoopingSourceOnItsObject) {
    std::vector<AudioSource*> ring = Sfx->GetOneShotSources();
    ASSERT_EQ(ring.size(), 8u);
    for (AudioSource* source : ring) {
        ASSERT_NE(source, nullptr);
        EXPECT_FALSE(source->Loop);
        EXPECT_FALSE(source->Mute);
    }
    EXPECT_EQ(Sfx->GetFreeLoopingCount(), 1);
    EXPECT_EQ(Sfx->GetUsedLoopingCount(), 0);
    // Eight one-shot sources plus one looping source.
    EXPECT_EQ(SourcesOnPlayer(), 9);
    // Playing afterwards creates nothing.
    for (int i = 0; i < 20; ++i)
        Sfx->PlayInGame(Long.get());
    EXPECT_EQ(SourcesOnPlayer(), 9);
}

// A play looks at up to three sources from the ring's position and takes the first quiet one; if
// all three are busy it cuts off the third. With the position at 0, a quiet source 1 is taken at
// once, while a quiet source 5 is out of reach and busy source 2 is used.
TEST_F(SFXPlayerTest, AFullRingCutsOffTheThirdSourceItTakesAndAFreeOneIsTakenFirst) {
    struct Case {
        const char* Name;
        // The source that has gone quiet before the ninth play, or -1 when all eight still play.
        int Quiet;
        size_t Used;
    };
    const Case cases[] = {
        {"all playing", -1, 2},
        {"first quiet", 0, 0},
        {"second quiet", 1, 1},
        {"quiet one beyond the third", 5, 2},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        Rebuild();
        // Stopping null must leave the ring's position alone, or the indices below would shift.
        Sfx->Stop(nullptr);
        // Eight plays bring the ring round to its first source again.
        for (int i = 0; i < 8; ++i)
            Sfx->PlayInGame(Long.get());
        // Lets playback move past zero, so a restarted source can be told from an untouched one;
        // the clips are long enough to keep playing.
        Runner->RunFrames(3);
        std::vector<AudioSource*> ring = Sfx->GetOneShotSources();
        for (AudioSource* source : ring)
            ASSERT_TRUE(source->IsPlaying());
        if (c.Quiet >= 0)
            Sfx->Stop(ring[static_cast<size_t>(c.Quiet)]);

        AudioSource* used = Sfx->Play(Other.get());
        ASSERT_NE(used, nullptr);
        EXPECT_EQ(IndexOf(used), c.Used);
        EXPECT_EQ(used->GetClip(), Other.get());
        EXPECT_TRUE(used->IsPlaying());
        EXPECT_EQ(used->GetTime(), 0.0) << "the new clip starts from its beginning";
        for (size_t i = 0; i < ring.size(); ++i) {
            if (i == c.Used || static_cast<int>(i) == c.Quiet)
                continue;
            EXPECT_EQ(ring[i]->GetClip(), Long.get()) << "source " << i;
            EXPECT_GT(ring[i]->GetTime(), 0.0) << "source " << i << " was restarted";
        }
        // The ring goes on after the sources this play looked at: all busy, so the third after them.
        for (AudioSource* source : ring)
            if (!source->IsPlaying())
                source->Play();
        AudioSource* next = Sfx->Play(Other.get());
        // The ring resumes just after the last source looked at. With source 0 quiet only one was
        // looked at, so the next play tries 1, 2, 3 and cuts off 3; with source 1 quiet it ends at
        // 4; otherwise it tries 3, 4, 5 and ends at 5.
        EXPECT_EQ(IndexOf(next), (c.Quiet == 0 ? 1 : c.Quiet == 1 ? 2 : 3) + 2u);
    }
    EXPECT_EQ(Logs.Count(LogLevel::Info, NoSourceLine), 0);
}

// The first play passes over 0 and 1 and takes 2. The second finds 3, 4 and 5 gone, returns null
// and logs once, yet still moves the ring on, so the interface sound lands on 6. Destroyed entries
// stay in the local list and must not be dereferenced.
TEST_F(SFXPlayerTest, GoneSourcesAreSkippedAndWhenAllThreeTakenAreGoneNothingPlays) {
    std::vector<AudioSource*> ring = Sfx->GetOneShotSources();
    Engine::DestroyImmediate(ring[0]);
    Engine::DestroyImmediate(ring[1]);
    EXPECT_EQ(Sfx->Play(Long.get()), ring[2]);
    Engine::DestroyImmediate(ring[3]);
    Engine::DestroyImmediate(ring[4]);
    Engine::DestroyImmediate(ring[5]);
    EXPECT_EQ(Sfx->Play(Long.get()), nullptr);
    EXPECT_EQ(Logs.Count(LogLevel::Info, NoSourceLine), 1);
    Sfx->PlayInUI(Long.get());
    EXPECT_TRUE(ring[6]->IsPlaying());
}

TEST_F(SFXPlayerTest, GameAndInterfaceSoundsGoToTheirGroupsAtTheirVolume) {
    AudioSource* game = Sfx->Play(Long.get(), false, true, 0.7f);
    ASSERT_NE(game, nullptr);
    EXPECT_EQ(game->GetOutputGroup(), SfxGroup);
    EXPECT_FLOAT_EQ(game->GetVolume(), 0.7f);
    Sfx->PlayInUI(Other.get(), 0.4f);
    // The game sound took source 0, so the interface sound is found at 1.
    AudioSource* ui = Sfx->GetOneShotSources()[1];
    EXPECT_EQ(ui->GetClip(), Other.get());
    EXPECT_EQ(ui->GetOutputGroup(), UiGroup);
    EXPECT_FLOAT_EQ(ui->GetVolume(), 0.4f);
}

TEST_F(SFXPlayerTest, LoopingSoundsComeFromAPoolThatGrowsAndTakesStoppedOnesBack) {
    AudioSource* first = Sfx->Play(Long.get(), true);
    AudioSource* second = Sfx->Play(Other.get(), true);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    EXPECT_TRUE(first->Loop);
    EXPECT_TRUE(second->Loop);
    EXPECT_EQ(Sfx->GetUsedLoopingCount(), 2);
    // The first loop took the source made at the start and the second forced a new one: 8 + 2.
    EXPECT_EQ(SourcesOnPlayer(), 10);
    // A loop plays past the end of its clip until stopped.
    Runner->RunSeconds(3.0);
    EXPECT_TRUE(first->IsPlaying());

    Sfx->Stop(first);
    EXPECT_FALSE(first->IsPlaying());
    EXPECT_EQ(Sfx->GetFreeLoopingCount(), 1);
    Sfx->Stop(first);
    EXPECT_EQ(Sfx->GetFreeLoopingCount(), 1) << "a source already back is not freed twice";
    EXPECT_EQ(Sfx->Play(Other.get(), true), first);
    EXPECT_EQ(SourcesOnPlayer(), 10);

    // A one-shot source is stopped but never enters the looping pool.
    AudioSource* once = Sfx->Play(Long.get());
    Sfx->Stop(once);
    EXPECT_FALSE(once->IsPlaying());
    EXPECT_EQ(Sfx->GetFreeLoopingCount(), 0);
    EXPECT_EQ(Sfx->GetUsedLoopingCount(), 2);
}

TEST_F(SFXPlayerTest, MuteReachesEverySourceAndTheProfile) {
    // Two loops at once grow the pool; stopping one leaves a free and a used source, so muting has
    // to reach both lists as well as the ring.
    AudioSource* looping = Sfx->Play(Long.get(), true);
    Sfx->Play(Long.get(), true);
    Sfx->Stop(looping);
    ASSERT_EQ(Sfx->GetFreeLoopingCount(), 1);
    ASSERT_EQ(Sfx->GetUsedLoopingCount(), 1);
    for (bool mute : {true, false}) {
        SCOPED_TRACE(mute ? "mute" : "unmute");
        Sfx->SetMute(mute);
        EXPECT_EQ(Sfx->IsMuted(), mute);
        EXPECT_EQ(SavedSwitches().UseSfx, !mute);
        EXPECT_TRUE(SavedSwitches().UseMusic);
        for (AudioSource* source : EffectSources())
            EXPECT_EQ(source->Mute, mute);
    }
}

// The painting's success sound: a clip of the shipped configuration, made into real samples and heard
// through the in-game group.
TEST_F(SFXPlayerTest, ThePuzzleSuccessSoundOfTheConfigurationIsHeard) {
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    ASSERT_TRUE(data.Audio.has_value());
    auto& library = Runtime->Service<Velto::Audio::ClipLibrary>();
    for (const Velto::Data::Audio& sound : data.Audio->Sounds)
        for (Engine::AudioClipHandle handle : sound.AudioClips) {
            const Engine::AudioClip* clip = library.Get(handle);
            ASSERT_NE(clip, nullptr);
            EXPECT_GT(clip->GetPeak(), 0.1f) << clip->GetName();
        }

    Engine::AudioClip* success = library.Get(data.GetAudioClip(SoundType::PuzzleSuccess));
    ASSERT_NE(success, nullptr);
    EXPECT_GT(success->GetLength(), 0.5);
    // Past the start-up snapshot transition, so the effects group stands at the menu level (-10 dB).
    Runner->RunSeconds(1.0);
    Record();
    Sfx->PlayInGame(success, 1.0f);
    AudioSource* source = Sfx->GetOneShotSources()[0];
    EXPECT_EQ(source->GetClip(), success);
    EXPECT_EQ(source->GetOutputGroup(), SfxGroup);
    Runner->RunSeconds(0.5);
    // Scans everything gathered in Mixed at the time of the call, so the buffer has to be cleared
    // before a separate stretch is measured.
    const auto loudest = [&] {
        float peak = 0.0f;
        for (float sample : Mixed)
            peak = std::max(peak, std::abs(sample));
        return peak;
    };
    EXPECT_GT(loudest(), 0.05f);
    // At full volume only the group's gain scales the clip: with a gain of 0.316 (-10 dB), a peak
    // of 0.5 may reach about 0.158. The small margin absorbs rounding.
    EXPECT_LE(loudest(), success->GetPeak() * SfxGroup->GetEffectiveGain() + 1e-3f);

    // The first play must have ended before the muted one, or its tail could be mistaken for the
    // muted sound.
    Runner->RunSeconds(success->GetLength());
    EXPECT_FALSE(source->IsPlaying());
    Sfx->SetMute(true);
    Sfx->PlayInGame(success, 1.0f);
    Mixed.clear();
    Runner->RunSeconds(0.5);
    EXPECT_EQ(loudest(), 0.0f) << "a muted effect was heard";
    EXPECT_EQ(Logs.Count(LogLevel::Error, ""), 0);
}

} // namespace
