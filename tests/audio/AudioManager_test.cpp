/*
 * Drives the audio manager through the rig's scene and checks snapshot changes, muting and
 * placement at the main camera. The tests that use the rig create the profile first, then build
 * the audio tree, and then step frames so that fades can advance. Mixer transitions run on real
 * time while music fades follow the game clock, and stopping the game clock separates the two. The
 * mute test also restarts the runtime over the saved store.
 */
#include <gtest/gtest.h>

#include "AudioRig.hpp"
#include "platform/Time.hpp"
#include "platform/render/Camera.hpp"

using Engine::AudioSource;
using Velto::Audio::AudioManager;
using Velto::Audio::AudioState;
using Velto::Audio::SnapshotType;

namespace {

using AudioManagerTest = AudioRigTest;

TEST_F(AudioManagerTest, StartUpFindsThePlayersAndReachesTheStartSnapshotOnRealTime) {
    CreateProfile(AudioState{true, true});
    BuildAudio(SnapshotType::Game, 1.0f);
    ASSERT_NE(Music, nullptr);
    ASSERT_NE(Sfx, nullptr);
    // The rig creates the Music object before SFX, so it is child 0.
    EXPECT_EQ(&Music->GetGameObject(), Manager->GetGameObject().Children()[0].get());
    EXPECT_EQ(&Sfx->Instance(), Sfx);
    // The rig hands over a mixer that follows the game clock; start-up puts it on real time.
    EXPECT_EQ(Mixer->UpdateMode, Engine::AudioMixerUpdateMode::UnscaledTime);
    EXPECT_EQ(Manager->GetSnapshot(), Game);
    EXPECT_EQ(Manager->GetLastSnapshot(), nullptr);
    EXPECT_TRUE(Mixer->IsTransitioning());
    Runner->RunSeconds(0.5);
    // Halfway through the one-second transition the music has gone from 0 to -3 dB, half of Game's
    // -6, so the blend is linear in decibels.
    EXPECT_NEAR(MusicGroup->GetVolumeDb(), -3.0f, 0.2f);
    // 0.5 s and 0.6 s make 1.1 s, just past the end of the transition.
    Runner->RunSeconds(0.6);
    EXPECT_FALSE(Mixer->IsTransitioning());
    ExpectLevels(GameLevels);
}

TEST_F(AudioManagerTest, ASnapshotTransitionCompletesOnRealTimeWhileTheGameIsStopped) {
    CreateProfile(AudioState{true, true});
    BuildAudio(SnapshotType::Menu, 1.0f);
    Runner->RunSeconds(1.5);
    ExpectLevels(MenuLevels);
    Music->PlayMenuTheme(1.0f, 0.1f);
    Runner->RunSeconds(0.5);
    ASSERT_EQ(Music->GetSource()->GetVolume(), 1.0f);

    // The music must have settled at 1 before the clock stops, or the unchanged volume checked at
    // the end would prove nothing.
    Engine::Time::SetTimeScale(0.0f);
    Manager->TransitionTo(SnapshotType::Pause);
    // This fade lasts half a second, so on real time it would be finished by the first check
    // below.
    Music->PlayMenuTheme(0.2f, 0.5f);
    Runner->RunSeconds(0.5);
    // Halfway from Menu's 0 dB to Pause's -20 dB.
    EXPECT_NEAR(MusicGroup->GetVolumeDb(), -10.0f, 0.5f);
    Runner->RunSeconds(0.6);
    EXPECT_FALSE(Mixer->IsTransitioning());
    ExpectLevels(PauseLevels);
    // The music fade is on the game clock and has not moved.
    EXPECT_EQ(Music->GetSource()->GetVolume(), 1.0f);
    // The scale is set through a static call, not on the rig, so it is put back before the test
    // ends.
    Engine::Time::SetTimeScale(1.0f);
}

TEST_F(AudioManagerTest, TheSnapshotBeforeTheLastTransitionIsRememberedOnce) {
    CreateProfile(AudioState{true, true});
    BuildAudio(SnapshotType::Menu, 0.5f);
    Runner->RunSeconds(1.0);

    // The current type again: no transition, and the memory now holds the current snapshot.
    Manager->TransitionTo(SnapshotType::Menu);
    EXPECT_FALSE(Mixer->IsTransitioning());
    EXPECT_EQ(Manager->GetLastSnapshot(), Menu);
    // The remembered snapshot is now the current one, so stepping back has nowhere to go.
    Manager->TransitionToPrevious();
    EXPECT_FALSE(Mixer->IsTransitioning());
    EXPECT_EQ(Manager->GetSnapshot(), Menu);

    Manager->TransitionTo(SnapshotType::Game);
    EXPECT_EQ(Manager->GetLastSnapshot(), Menu);
    Runner->RunSeconds(1.0);
    ExpectLevels(GameLevels);
    Manager->TransitionToPrevious();
    EXPECT_EQ(Manager->GetSnapshot(), Menu);
    // Stepping back from Game to Menu stores Menu as the previous snapshot, not Game. A second
    // step therefore stays on Menu instead of swapping between the two.
    EXPECT_EQ(Manager->GetLastSnapshot(), Menu);
    EXPECT_EQ(Mixer->GetCurrentSnapshot(), Menu);
    Runner->RunSeconds(1.0);
    ExpectLevels(MenuLevels);
    Manager->TransitionToPrevious();
    EXPECT_FALSE(Mixer->IsTransitioning()) << "a second step back moved the mixer";

    // A value outside the type keeps the snapshot, so nothing moves.
    Manager->TransitionTo(SnapshotType::Pause);
    // The cast makes a value none of the named types has. Pause remains current and, as with a
    // repeated type, also becomes the remembered snapshot.
    Manager->TransitionTo(static_cast<SnapshotType>(7));
    EXPECT_EQ(Manager->GetSnapshot(), Pause);
    EXPECT_EQ(Manager->GetLastSnapshot(), Pause);
}

TEST_F(AudioManagerTest, MuteAllIsSavedInTheProfileAndTheNextRunStartsMuted) {
    CreateProfile(AudioState{true, true});
    BuildAudio();
    Runner->StepFrame();
    // One loop is stopped and another still runs when the mute arrives, so the mute is tested on
    // looping sources in both states.
    AudioSource* looping = Sfx->Play(MenuTheme.get(), true);
    Sfx->Play(GameTheme.get(), true);
    Sfx->Stop(looping);

    Manager->SetMuteAll(true);
    EXPECT_TRUE(Music->GetSource()->Mute);
    std::vector<AudioSource*> effects = EffectSources();
    EXPECT_EQ(effects.size(), 10u);
    for (AudioSource* source : effects)
        EXPECT_TRUE(source->Mute);
    EXPECT_EQ(SavedSwitches(), (AudioState{.UseSfx = false, .UseMusic = false}));

    // Restart carries over only what the store reports as saved, so the application pause has to
    // come before it.
    Runtime->SendApplicationPause(true);
    Restart();
    // The starting switches are both on, so the muted state found below can only have come from
    // the store.
    CreateProfile(AudioState{true, true});
    BuildAudio();
    Runner->StepFrame();
    EXPECT_TRUE(Music->IsMuted());
    EXPECT_TRUE(Music->GetSource()->Mute);
    EXPECT_TRUE(Sfx->IsMuted());
    for (AudioSource* source : EffectSources())
        EXPECT_TRUE(source->Mute);

    Manager->SetMuteAll(false);
    EXPECT_FALSE(Music->GetSource()->Mute);
    for (AudioSource* source : EffectSources())
        EXPECT_FALSE(source->Mute);
    EXPECT_EQ(SavedSwitches(), (AudioState{.UseSfx = true, .UseMusic = true}));
}

TEST_F(AudioManagerTest, TheAudioRootCanFollowTheMainCamera) {
    CreateProfile(AudioState{true, true});
    // The camera's scene is loaded before the audio scene, so that a main camera exists when the
    // audio root starts.
    LoadTestScene("camera", [](Engine::Scene& scene) {
        Engine::GameObject& camera = scene.CreateObject("Main Camera");
        camera.Tag = Engine::Camera::MainCameraTag;
        camera.GetTransform().SetPosition({1.0f, 2.0f, -10.0f});
        camera.AddComponent<Engine::Camera>();
    });
    Velto::Audio::AudioManager::Setup setup;
    setup.UseMainCameraPos = true;
    LoadTestScene("audio", [&](Engine::Scene& scene) {
        scene.CreateObject("Audio").AddComponent<AudioManager>(setup);
    });
    const Engine::Vector3 position = AudioManager::Instance().GetTransform().GetPosition();
    EXPECT_EQ(position, Engine::Vector3(1.0f, 2.0f, -10.0f));
    // The root was built without child players, so there is none to find.
    EXPECT_EQ(AudioManager::Instance().MusicPlayer(), nullptr);
    // Without players or snapshots the manager's operations do nothing rather than fail.
    AudioManager::Instance().SetMuteAll(true);
    AudioManager::Instance().TransitionTo(SnapshotType::Game);
    EXPECT_EQ(AudioManager::Instance().GetSnapshot(), nullptr);
}

} // namespace
