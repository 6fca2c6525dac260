/*
 * Checks mixer groups, snapshots and fades through the engine's frame loop. The fixture builds one
 * mixer with two groups and two snapshots, of which only Pause is given levels. Tests start a
 * transition, let Runner advance frames, then read the volumes back from the groups. Game keeps
 * its defaults, so fading to it brings Music back to 0 dB.
 */
#include <gtest/gtest.h>

#include "AudioTestSupport.hpp"
#include "platform/Time.hpp"
#include "platform/audio/AudioMixer.hpp"

using namespace Engine;

namespace {

class AudioMixerTest : public AudioTest {
protected:
    AudioMixerTest()
        : Mixer(Audio->CreateMixer("Main")), Music(Mixer.AddGroup("Music")), Effects(Mixer.AddGroup("SFX")),
          Game(Mixer.AddSnapshot("Game")), Pause(Mixer.AddSnapshot("Pause")) {
        Pause.SetVolumeDb(Music, -20.0f);
        Pause.SetVolumeDb(Effects, -80.0f);
    }
    AudioMixer& Mixer;
    AudioMixerGroup& Music;
    AudioMixerGroup& Effects;
    AudioMixerSnapshot& Game;
    AudioMixerSnapshot& Pause;
};

TEST_F(AudioMixerTest, TransitionRunsOnRealTimeEvenWithTheGameStopped) {
    Time::SetTimeScale(0.0f);
    Pause.TransitionTo(1.0f);
    EXPECT_EQ(Mixer.GetCurrentSnapshot(), &Pause);
    Runner->RunSeconds(0.5);
    // The fade is linear in decibels: half a second of a one-second fade from 0 to -20 dB stands
    // at -10.
    EXPECT_NEAR(Music.GetVolumeDb(), -10.0f, 0.5f);
    EXPECT_TRUE(Mixer.IsTransitioning());
    Runner->RunSeconds(0.55);
    EXPECT_FALSE(Mixer.IsTransitioning());
    EXPECT_FLOAT_EQ(Music.GetVolumeDb(), -20.0f);
    // -80 dB counts as silence, so the linear volume is 0 and not the 0.0001 that the plain
    // formula gives.
    EXPECT_FLOAT_EQ(Effects.GetVolumeLinear(), 0.0f);
    EXPECT_FLOAT_EQ(Mixer.GetMasterGroup().GetVolumeDb(), 0.0f);
}

TEST_F(AudioMixerTest, ScaledModeFollowsTheTimeScale) {
    Mixer.UpdateMode = AudioMixerUpdateMode::Normal;
    Time::SetTimeScale(0.0f);
    Pause.TransitionTo(1.0f);
    Runner->RunSeconds(2.0);
    EXPECT_FLOAT_EQ(Music.GetVolumeDb(), 0.0f);
    Time::SetTimeScale(2.0f);
    // At double speed 0.55 real seconds count as 1.1, enough to finish the one-second fade.
    Runner->RunSeconds(0.55);
    EXPECT_FLOAT_EQ(Music.GetVolumeDb(), -20.0f);
}

TEST_F(AudioMixerTest, NewTransitionStartsFromWhereTheLastOneStood) {
    Pause.TransitionTo(1.0f);
    Runner->RunSeconds(0.5);
    const float halfway = Music.GetVolumeDb();
    Game.TransitionTo(1.0f);
    Runner->StepFrame();
    // A fade that restarted from Pause's -20 dB would still be below halfway after one frame.
    EXPECT_GT(Music.GetVolumeDb(), halfway);
    EXPECT_LT(Music.GetVolumeDb(), 0.0f);
    Game.TransitionTo(0.0f);
    EXPECT_FLOAT_EQ(Music.GetVolumeDb(), 0.0f) << "a zero-length transition applies at once";
}

TEST_F(AudioMixerTest, GroupsNestAndVolumesConvert) {
    AudioMixerGroup& ui = Mixer.AddGroup("UI", &Effects);
    Effects.SetVolumeDb(-6.0206f);
    Mixer.GetMasterGroup().SetVolumeLinear(0.5f);
    // UI itself is at 0 dB, so its gain is 1 x 0.5 from Effects x 0.5 from the master group =
    // 0.25.
    EXPECT_NEAR(ui.GetEffectiveGain(), 0.25f, 1e-4f);
    EXPECT_EQ(Mixer.FindGroup("UI"), &ui);
    EXPECT_EQ(ui.GetParent(), &Effects);
    ui.SetVolumeLinear(0.0f);
    EXPECT_FLOAT_EQ(ui.GetVolumeDb(), AudioMixerGroup::SilenceDb);
    ui.SetVolumeDb(100.0f);
    EXPECT_FLOAT_EQ(ui.GetVolumeDb(), 20.0f);
}

TEST_F(AudioMixerTest, UnknownNamesAreErrorsNamingTheMixer) {
    EXPECT_EQ(Mixer.FindGroup("Voice"), nullptr);
    EXPECT_EQ(Mixer.FindSnapshot("Menu"), nullptr);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "Mixer 'Main' has no group 'Voice'"));
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "Mixer 'Main' has no snapshot 'Menu'"));
    AudioMixer& other = Audio->CreateMixer("Other");
    Mixer.TransitionTo(other.AddSnapshot("Foreign"), 1.0f);
    // The foreign snapshot is refused before it can become current.
    EXPECT_EQ(Mixer.GetCurrentSnapshot(), nullptr);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "belongs to another mixer"));
}

} // namespace
