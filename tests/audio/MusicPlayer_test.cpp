/*
 * Follows the music player's source frame by frame to check how it fades, switches themes, stops
 * and mutes. Each test builds the profile and then the audio tree, starts one or more fades, and
 * either records a trace of samples or runs the clock and looks at the end state. Fades wait in a
 * queue and advance on the game clock. The volume the player stores and the volume on its source
 * are checked separately, because muting lets them differ.
 */
#include <gtest/gtest.h>

#include "AudioRig.hpp"
#include "platform/Objects.hpp"
#include "platform/Time.hpp"

using Velto::Audio::AudioState;

namespace {

// What the music source does in one frame.
struct Sample {
    float Volume;
    const Engine::AudioClip* Clip;
    bool Playing;
};

// Source() goes through the rig's Music pointer, so BuildAudio has to run first, and again after
// Restart, which destroys the objects of the earlier run.
class MusicPlayerTest : public AudioRigTest {
protected:
    Engine::AudioSource& Source() { return *Music->GetSource(); }
    // Runs frames and keeps the source's state after each.
    std::vector<Sample> Trace(double seconds) {
        std::vector<Sample> samples;
        // Adding 0.5 rounds to the nearest frame. With frames of 1/60 s, 1.2 s gives 72, even if
        // the division yields 71.999.
        const int frames = static_cast<int>(seconds / Engine::HeadlessRunner::FrameSeconds + 0.5);
        for (int i = 0; i < frames; ++i) {
            Runner->StepFrame();
            samples.push_back({Source().GetVolume(), Source().GetClip(), Source().IsPlaying()});
        }
        return samples;
    }
    // Turns a frame index from a trace back into seconds, so a position in the samples can be
    // checked as a duration.
    static float Seconds(size_t frames) {
        return static_cast<float>(frames * Engine::HeadlessRunner::FrameSeconds);
    }
};

TEST_F(MusicPlayerTest, StartsSilentOnALoopingSourceWithTheProfilesMusicSwitch) {
    struct Case {
        const char* Name;
        std::optional<AudioState> Saved;
        bool Muted;
    };
    const Case cases[] = {
        {"music on", AudioState{.UseSfx = false, .UseMusic = true}, false},
        {"music off", AudioState{.UseSfx = true, .UseMusic = false}, true},
        {"no switches record", std::nullopt, false},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.Name);
        // Each case needs a run of its own, because the switches are read when the profile and the
        // players start.
        Restart();
        CreateProfile(c.Saved);
        BuildAudio();
        EXPECT_EQ(Music->IsMuted(), c.Muted);
        EXPECT_EQ(Source().Mute, c.Muted);
        EXPECT_TRUE(Source().Loop);
        EXPECT_EQ(Source().GetOutputGroup(), MusicGroup);
        EXPECT_EQ(Source().GetClip(), nullptr);
        EXPECT_FALSE(Source().IsPlaying());
        EXPECT_EQ(Music->GetVolume01(), 1.0f);
        EXPECT_EQ(&Source().GetGameObject(), &Music->GetGameObject());
        // A profile without the record gets one with both switches on.
        const AudioState expected = c.Saved.value_or(AudioState{.UseSfx = true, .UseMusic = true});
        EXPECT_EQ(SavedSwitches(), expected);
    }
}

TEST_F(MusicPlayerTest, SwitchingThemesFadesDownStopsStartsTheNewClipAndFadesUp) {
    CreateProfile(AudioState{true, true});
    BuildAudio();
    // The first theme starts at the source's volume (1) and fades from there, without silence.
    Music->PlayMenuTheme(0.6f, 1.0f);
    // Tracing 0.2 s beyond the fade lets the last sample show the settled volume.
    std::vector<Sample> first = Trace(1.2);
    EXPECT_EQ(first.front().Clip, MenuTheme.get());
    EXPECT_GT(first.front().Volume, 0.95f);
    for (const Sample& s : first) {
        // The volume falls from 1 to 0.6, so a lower value would mean that the first theme was
        // faded in from silence.
        EXPECT_GE(s.Volume, 0.6f - 1e-4f);
        EXPECT_TRUE(s.Playing);
    }
    EXPECT_FLOAT_EQ(first.back().Volume, 0.6f);
    EXPECT_FALSE(Music->IsSettingVolume());

    Music->PlayGameTheme(1.0f, 1.0f);
    std::vector<Sample> second = Trace(2.5);
    // Index of the first frame that no longer has the menu theme. If there is none it ends at the
    // trace's size, which the assertion catches before the index is used.
    size_t switched = 0;
    while (switched < second.size() && second[switched].Clip == MenuTheme.get())
        ++switched;
    ASSERT_LT(switched, second.size()) << "the game theme never started";
    // One second down to silence on the menu theme...
    EXPECT_NEAR(Seconds(switched), 1.0f, 0.05f);
    // Half of the way down from 0.6 to 0.
    EXPECT_NEAR(second[switched / 2].Volume, 0.3f, 0.03f);
    for (size_t i = 1; i < switched; ++i)
        EXPECT_LE(second[i].Volume, second[i - 1].Volume);
    // ...then the game theme from its start, one second up to the requested volume.
    EXPECT_TRUE(second[switched].Playing);
    EXPECT_LT(second[switched].Volume, 0.05f);
    // The trace lasts 2.5 s and the first second belongs to the old theme, so the new one has
    // played for about 1.5 s.
    EXPECT_LT(Source().GetTime(), 1.6);
    // Index of the first frame at full volume; its distance from the switch is the length of the
    // fade up.
    size_t full = switched;
    while (full < second.size() && second[full].Volume < 1.0f)
        ++full;
    ASSERT_LT(full, second.size());
    EXPECT_NEAR(Seconds(full - switched), 1.0f, 0.05f);
    EXPECT_NEAR(second[switched + (full - switched) / 2].Volume, 0.5f, 0.05f);
    for (size_t i = switched; i < second.size(); ++i)
        EXPECT_EQ(second[i].Clip, GameTheme.get());
    EXPECT_EQ(Music->GetVolume01(), 1.0f);
}

TEST_F(MusicPlayerTest, ThePlayingThemeAgainOnlyFadesToTheNewVolume) {
    CreateProfile(AudioState{true, true});
    BuildAudio();
    Music->PlayMenuTheme(1.0f, 0.5f);
    Runner->RunSeconds(1.0);
    const double before = Source().GetTime();
    Music->PlayMenuTheme(0.2f, 0.5f);
    std::vector<Sample> again = Trace(1.0);
    for (const Sample& s : again) {
        EXPECT_TRUE(s.Playing);
        EXPECT_EQ(s.Clip, MenuTheme.get());
        EXPECT_GE(s.Volume, 0.2f - 1e-4f);
    }
    EXPECT_FLOAT_EQ(again.back().Volume, 0.2f);
    // About 2 s of the 3 s clip have been played by now, so looping back to the start cannot make
    // the position smaller.
    EXPECT_GT(Source().GetTime(), before) << "the theme was restarted";
}

TEST_F(MusicPlayerTest, StopFadesOutAndStopsAndTheFadeAfterItChangesNothing) {
    CreateProfile(AudioState{true, true});
    BuildAudio();
    Music->PlayGameTheme(0.8f, 0.25f);
    Runner->RunSeconds(0.5);
    Music->Stop(1.0f);
    // The fade out takes 1 s, so the trace also covers about 1.5 s afterwards, in which a late
    // fade would show up.
    std::vector<Sample> trace = Trace(2.5);
    size_t stopped = 0;
    while (stopped < trace.size() && trace[stopped].Playing)
        ++stopped;
    ASSERT_LT(stopped, trace.size());
    EXPECT_NEAR(Seconds(stopped), 1.0f, 0.05f);
    // Halfway through the fade from 0.8 to 0.
    EXPECT_NEAR(trace[stopped / 2].Volume, 0.4f, 0.04f);
    for (size_t i = stopped; i < trace.size(); ++i) {
        EXPECT_FALSE(trace[i].Playing);
        EXPECT_EQ(trace[i].Volume, 0.0f);
    }
    EXPECT_FALSE(Music->IsSettingVolume());
    // Stopping also brings the player's stored volume to 0, not just the source's.
    EXPECT_EQ(Music->GetVolume01(), 0.0f);
}

TEST_F(MusicPlayerTest, AMutedSourceKeepsItsVolumeAndUnmutingAppliesTheStoredOne) {
    CreateProfile(AudioState{true, true});
    BuildAudio();
    Music->SetMute(true);
    EXPECT_TRUE(Source().Mute);
    EXPECT_FALSE(SavedSwitches().UseMusic);
    EXPECT_TRUE(SavedSwitches().UseSfx) << "the effects switch is not the music's";
    // While muted, a new volume is only stored: the player reports 0.3 and the source stays at 1.
    // Clearing the mute below hands the stored value to the source.
    Music->SetVolume01(0.3f);
    EXPECT_EQ(Music->GetVolume01(), 0.3f);
    EXPECT_EQ(Source().GetVolume(), 1.0f);
    Music->SetMute(false);
    EXPECT_FALSE(Source().Mute);
    EXPECT_TRUE(SavedSwitches().UseMusic);
    EXPECT_EQ(Source().GetVolume(), 0.3f);
}

TEST_F(MusicPlayerTest, FadesQueueOneAfterAnotherAndFollowTheGameTimeScale) {
    CreateProfile(AudioState{true, true});
    BuildAudio();
    Music->PlayMenuTheme(0.5f, 1.0f);
    // Requested in the same frame as the first fade, so it has to queue. The first goes from 1 to
    // 0.5, the second from there to 0, one second each.
    Music->PlayMenuTheme(0.0f, 1.0f);
    Runner->RunSeconds(0.5);
    // The second fade waits for the first; nothing goes below the first's target meanwhile.
    EXPECT_NEAR(Source().GetVolume(), 0.75f, 0.03f);
    // Three seconds of frames pass with the game clock stopped, enough for both fades to finish if
    // they followed real time.
    Engine::Time::SetTimeScale(0.0f);
    Runner->RunSeconds(3.0);
    EXPECT_NEAR(Source().GetVolume(), 0.75f, 0.03f) << "a fade ran while the game was stopped";
    Engine::Time::SetTimeScale(1.0f);
    Runner->RunSeconds(0.5);
    // Together with the half second before the stop, this completes the first fade at 0.5.
    EXPECT_NEAR(Source().GetVolume(), 0.5f, 0.03f);
    Runner->RunSeconds(0.5);
    // Half a second into the second fade: halfway from 0.5 to 0.
    EXPECT_NEAR(Source().GetVolume(), 0.25f, 0.04f);
    Runner->RunSeconds(1.0);
    EXPECT_EQ(Source().GetVolume(), 0.0f);
    EXPECT_FALSE(Music->IsSettingVolume());
}

TEST_F(MusicPlayerTest, AFadeOfNoLengthSwitchesAtOnceEvenInTheFirstSecondOfTheRun) {
    CreateProfile(AudioState{true, true});
    BuildAudio();
    Runner->RunFrames(2);
    Music->PlayMenuTheme(0.5f, 0.0f);
    // No frame has run since the call, so the clip and the volume must be set inside it, not by a
    // later update.
    EXPECT_EQ(Source().GetClip(), MenuTheme.get());
    EXPECT_EQ(Source().GetVolume(), 0.5f);
    Runner->StepFrame();
    // Replacing a playing theme with a zero-length fade must also skip the fade down and the wait
    // for it.
    Music->PlayGameTheme(0.7f, 0.0f);
    EXPECT_EQ(Source().GetClip(), GameTheme.get());
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_EQ(Source().GetVolume(), 0.7f);
    EXPECT_FALSE(Music->IsSettingVolume());
}

TEST_F(MusicPlayerTest, AFadeCutShortByDeactivationDoesNotBlockLaterFades) {
    CreateProfile(AudioState{true, true});
    BuildAudio();
    Music->PlayMenuTheme(0.0f, 1.0f);
    Runner->RunSeconds(0.3);
    // Makes sure that the fade is still under way; deactivating after its end would test nothing.
    ASSERT_TRUE(Music->IsSettingVolume());
    Music->GetGameObject().SetActive(false);
    Runner->RunFrames(2);
    Music->GetGameObject().SetActive(true);
    // Deactivation cuts the fade off before it can finish. The busy state has to be cleared all
    // the same, or the next fade would wait for one that no longer runs.
    EXPECT_FALSE(Music->IsSettingVolume());
    Music->PlayMenuTheme(0.4f, 0.5f);
    Runner->RunSeconds(1.0);
    EXPECT_EQ(Source().GetClip(), MenuTheme.get());
    EXPECT_TRUE(Source().IsPlaying());
    EXPECT_FLOAT_EQ(Source().GetVolume(), 0.4f);

    // A fade whose player goes away mid-way ends with it.
    Engine::Ref<Engine::AudioSource> source(&Source());
    Music->PlayMenuTheme(1.0f, 1.0f);
    Runner->RunSeconds(0.2);
    Engine::Destroy(&Music->GetGameObject());
    // Runs past the time at which the fade would have ended, so a fade still working on the
    // destroyed source would come to light here.
    Runner->RunSeconds(1.0);
    EXPECT_TRUE(source.IsAbsent());
}

} // namespace
