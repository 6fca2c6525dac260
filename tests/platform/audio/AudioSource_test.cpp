/*
 * Plays constant-level clips through a source, steps the headless frame loop, and checks the
 * source's state or the mixed samples after each step. Tests that read samples call Record()
 * first, which makes the output append interleaved stereo to Mixed, so index 2 * n is the left
 * sample of frame n. Mixed keeps growing until a test clears it, so it is cleared before the step
 * whose block is to be examined. Because the clips are constant, a sample shows the gain directly.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>

#include <cmath>

#include "AudioTestSupport.hpp"
#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioSource.hpp"

using namespace Engine;

namespace {

using AudioSourceTest = AudioTest;

TEST_F(AudioSourceTest, ClipPlaysToItsEndAndStopsOnRealTimeWhateverTheTimeScale) {
    auto clip = Constant(0.5);
    auto& source = GameObject::Create("sfx").AddComponent<AudioSource>();
    source.SetClip(clip.get());
    // Scaled game time stands still from here, so any progress of the source comes from unscaled
    // time.
    Time::SetTimeScale(0.0f);
    source.Play();
    EXPECT_TRUE(source.IsPlaying());

    Runner->RunSeconds(0.4);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.4, 1.0 / 60.0);
    // 0.4 + 0.15 passes the clip's end at 0.5: the source's time goes back to zero, while the
    // mixer's clock runs on to 0.55.
    Runner->RunSeconds(0.15);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_EQ(source.GetTime(), 0.0);
    EXPECT_NEAR(Audio->GetMixerTime(), 0.55, 1.0 / 60.0);
}

TEST_F(AudioSourceTest, LoopingClipWrapsAndKeepsPlayingUntilStopped) {
    auto clip = Constant(0.5);
    auto& source = GameObject::Create("music").AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.Loop = true;
    source.Play();
    // 1.25 s over a 0.5 s clip is two full rounds and 0.25 s into the third.
    Runner->RunSeconds(1.25);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_NEAR(source.GetTime(), 0.25, 1.0 / 60.0);
    source.Stop();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, PauseHoldsThePlaceAndPlayRestarts) {
    auto clip = Constant(1.0);
    auto& source = GameObject::Create("music").AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.Play();
    Runner->RunSeconds(0.3);
    source.Pause();
    EXPECT_FALSE(source.IsPlaying());
    // These 0.5 s must not count: the place stays at 0.3, and 0.2 s more after UnPause gives 0.5.
    Runner->RunSeconds(0.5);
    EXPECT_NEAR(source.GetTime(), 0.3, 1.0 / 60.0);
    source.UnPause();
    Runner->RunSeconds(0.2);
    EXPECT_NEAR(source.GetTime(), 0.5, 1.0 / 60.0);
    source.Play();
    EXPECT_EQ(source.GetTime(), 0.0);
    auto other = Constant(1.0);
    source.SetClip(other.get());
    EXPECT_FALSE(source.IsPlaying()) << "a new clip stops the old one";
}

TEST_F(AudioSourceTest, MixCarriesVolumeMuteAndGroupGain) {
    Record();
    auto clip = Constant(2.0, 0.5f);
    AudioMixer& mixer = Audio->CreateMixer("Main");
    AudioMixerGroup& effects = mixer.AddGroup("SFX");
    auto& source = GameObject::Create("sfx").AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.SetOutputGroup(&effects);
    source.Play();

    struct Case {
        const char* What;
        float Volume;
        bool Mute;
        float GroupDb;
        float Expected;
    };
    // Expected is the clip's 0.5 times the volume times the group's gain; -6.0206 dB is a gain of
    // 10^(-6.0206 / 20) = 0.5, hence 0.25.
    const Case cases[] = {
        {"full", 1.0f, false, 0.0f, 0.5f},
        {"half volume", 0.5f, false, 0.0f, 0.25f},
        {"group at -6 dB", 1.0f, false, -6.0206f, 0.25f},
        {"muted", 1.0f, true, 0.0f, 0.0f},
        {"group silent", 1.0f, false, AudioMixerGroup::SilenceDb, 0.0f},
    };
    for (const Case& c : cases) {
        source.SetVolume(c.Volume);
        source.Mute = c.Mute;
        effects.SetVolumeDb(c.GroupDb);
        Mixed.clear();
        Runner->StepFrame();
        // One frame at 60 per second is 44100 / 60 = 735 stereo frames. The assertion also guards
        // the reads from the end below, whose index would wrap on an empty mix.
        ASSERT_EQ(Mixed.size(), 735u * 2) << c.What;
        // A change ramps across the frame's block and has arrived by its end.
        EXPECT_NEAR(Mixed[Mixed.size() - 2], c.Expected, 1e-4f) << c.What;
        EXPECT_NEAR(Mixed[Mixed.size() - 1], c.Expected, 1e-4f) << c.What << " (right channel)";
    }
    EXPECT_TRUE(source.IsPlaying()) << "a muted source keeps time";
    // Five cases of one frame each, the two silent ones included.
    EXPECT_NEAR(source.GetTime(), 5.0 / 60.0, 1e-3);
}

// The largest step between neighbouring frames of the left channel.
float LargestStep(const std::vector<float>& mixed) {
    float largest = 0.0f;
    // Neighbours on the left channel are two samples apart; a mix of fewer than two frames gives
    // 0.
    for (size_t i = 2; i < mixed.size(); i += 2)
        largest = std::max(largest, std::abs(mixed[i] - mixed[i - 2]));
    return largest;
}

TEST_F(AudioSourceTest, VolumeChangesStopsAndRestartsGlideInsteadOfJumping) {
    Record();
    auto clip = Constant(2.0, 0.5f);
    auto& source = GameObject::Create("sfx").AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.Play();
    Runner->StepFrame();
    EXPECT_NEAR(Mixed[0], 0.5f, 1e-6f) << "a sound that starts starts at its level";

    // Full to silent in one frame: a ramp over the 735 frames of the block, not a step of 0.5.
    Mixed.clear();
    source.SetVolume(0.0f);
    Runner->StepFrame();
    // An even ramp steps 0.5 / 735, about 0.0007, per frame; the factor 1.5 is slack.
    EXPECT_LT(LargestStep(Mixed), 0.5f / 735 * 1.5f);
    EXPECT_NEAR(Mixed[Mixed.size() - 2], 0.0f, 1e-6f);

    // Stopped at full level: a fade of about 5 ms to silence.
    source.SetVolume(1.0f);
    // This frame brings the level back to 0.5, so the stop below fades from full level.
    Runner->StepFrame();
    Mixed.clear();
    source.Stop();
    EXPECT_FALSE(source.IsPlaying()) << "stopped at once for the game";
    Runner->StepFrame();
    EXPECT_NEAR(Mixed[0], 0.5f, 0.01f);
    // 5 ms is about 220 frames, so the fade steps by roughly 0.5 / 220 = 0.0023. Frame 230, read
    // next, lies just past its end.
    EXPECT_LT(LargestStep(Mixed), 0.01f);
    EXPECT_EQ(Mixed[2 * 230], 0.0f) << "silent after the fade";

    // Restarted over itself: the old sound fades under the new start.
    source.Play();
    // The first sound has to be in the mix before it is restarted; then the old 0.5 and the new
    // 0.5 add up to 1.0 at the first sample. Frame 300 is 6.8 ms in, after the fade.
    Runner->StepFrame();
    Mixed.clear();
    source.Play();
    Runner->StepFrame();
    EXPECT_NEAR(Mixed[0], 1.0f, 0.01f) << "old and new together for the fade";
    EXPECT_NEAR(Mixed[2 * 300], 0.5f, 1e-6f) << "then the new one alone";
}

TEST_F(AudioSourceTest, OneShotsLayerOverTheClipWithoutReplacingIt) {
    Record();
    auto music = Constant(1.0, 0.25f);
    auto tick = Constant(0.05, 0.5f);
    auto& source = GameObject::Create("ui").AddComponent<AudioSource>();
    // No clip is set: the one-shot alone makes the source count as playing, at 0.5 * 0.5 = 0.25.
    source.PlayOneShot(tick.get(), 0.5f);
    EXPECT_TRUE(source.IsPlaying());
    EXPECT_EQ(source.GetClip(), nullptr);
    Runner->StepFrame();
    EXPECT_NEAR(Mixed[0], 0.25f, 1e-5f);
    // With the frame above that makes four, or 0.067 s, past the tick's 0.05 s.
    Runner->RunFrames(3);
    EXPECT_FALSE(source.IsPlaying()) << "the one-shot ended after 0.05 s";

    source.SetClip(music.get());
    source.Play();
    source.PlayOneShot(tick.get());
    Mixed.clear();
    Runner->StepFrame();
    // Music at 0.25 plus the tick at its full 0.5.
    EXPECT_NEAR(Mixed[0], 0.75f, 1e-5f);
    EXPECT_EQ(source.GetClip(), music.get());
}

TEST_F(AudioSourceTest, DisabledSourceCannotPlayAndDisablingStopsIt) {
    auto clip = Constant(1.0);
    GameObject& object = GameObject::Create("speaker");
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.SetEnabled(false);
    source.Play();
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_TRUE(Logs.Contains(LogLevel::Warning, "audio source on 'speaker' is disabled or inactive"));

    source.SetEnabled(true);
    source.Play();
    // Here the object is deactivated while the component itself stays enabled.
    object.SetActive(false);
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, ClipThatGoesAwayStopsItsVoiceAndPlayOnAwakeStarts) {
    auto clip = Constant(1.0);
    GameObject& object = GameObject::Create("speaker");
    // The object stays inactive until clip and flag are set, so activating it is what starts the
    // sound, with no call to Play.
    object.SetActive(false);
    auto& source = object.AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.PlayOnAwake = true;
    object.SetActive(true);
    EXPECT_TRUE(source.IsPlaying());
    clip.reset();
    // One frame is far short of the 1 s clip, so only the clip's destruction can have ended the
    // voice.
    Runner->StepFrame();
    EXPECT_FALSE(source.IsPlaying());
}

TEST_F(AudioSourceTest, DefaultOutputNeverBlocksTheFrameLoop) {
    // Whatever the null driver offers, or no device at all: frames run and time advances.
    auto clip = Constant(0.2);
    auto& source = GameObject::Create("sfx").AddComponent<AudioSource>();
    source.SetClip(clip.get());
    source.Play();
    Runner->RunSeconds(1.0);
    EXPECT_FALSE(source.IsPlaying());
    EXPECT_NEAR(Audio->GetMixerTime(), 1.0, 1.0 / 60.0);
    EXPECT_TRUE(Logs.Contains(LogLevel::Info, "[AUDIO] "));
}

} // namespace
