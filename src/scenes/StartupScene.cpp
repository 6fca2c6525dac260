/*
 * Creates the boot scene's objects in a deliberate order: the profile, then the managers with the
 * audio among them, then the SDK initialisers, and the boot screen last. The audio part builds a
 * mixer with three groups and three snapshots, and hands pointers to them to the audio manager and
 * its two players. The themes are only registered by name here; the music player starts without
 * them, and the SceneMusic on the boot canvas fetches its own when it starts.
 */
#include "scenes/StartupScene.hpp"

#include "audio/AudioManager.hpp"
#include "audio/ClipMaker.hpp"
#include "audio/MusicPlayer.hpp"
#include "audio/SFXPlayer.hpp"
#include "boot/Boot.hpp"
#include "boot/SceneLoader.hpp"
#include "data/DataManager.hpp"
#include "data/SdkManager.hpp"
#include "game/GameManager.hpp"
#include "game/TimeManager.hpp"
#include "notifications/GameNotificationsManager.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/assets/AssetRegistry.hpp"
#include "platform/audio/AudioSystem.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"
#include "scenes/SceneMusic.hpp"
#include "scenes/UiParts.hpp"
#include "sdk/AdjustCustomInitializer.hpp"
#include "sdk/AdsManager.hpp"
#include "sdk/AnalyticsManager.hpp"
#include "sdk/FacebookCustomInitializer.hpp"
#include "sdk/GameAnalyticsCustomInitializer.hpp"

namespace Pello {

namespace {

// Mixer volumes in decibels per snapshot: the menu keeps the music up, the game lifts the effects, the
// pause silences the game and leaves the interface.
struct SnapshotLevels {
    const char* Name;
    float Music;
    float Sfx;
    float Ui;
};
// At 0 dB a group plays at its full level, -6 dB is about half the amplitude and -80 dB a
// ten-thousandth of it, which is silence in practice. Going from these levels to the game's lowers
// the music by 6 dB, raises the effects by 10 and lowers the interface by 3.
constexpr SnapshotLevels MenuLevels{"Menu", 0.0f, -10.0f, 0.0f};
constexpr SnapshotLevels GameLevels{"Game", -6.0f, 0.0f, -3.0f};
// Music and the game's sounds fade out while paused; the interface's clicks still answer on the cards.
constexpr SnapshotLevels PauseLevels{"Pause", -80.0f, -80.0f, 0.0f};
// Seconds of real time for a move between snapshots.
constexpr float SnapshotTransitionSeconds = 0.5f;

// Registers the theme under a name along with the generator that makes it. The name must be the
// one SceneMusic looks up, which is why the callers pass SceneMusic's own constants.
void AddTheme(const char* name, const char* generator) {
    Engine::Runtime::Current().Service<Engine::AssetRegistry>().Add(
        Engine::AudioClipAsset{name, generator, 0.0f, 0.0f});
}

} // namespace

void StartupScene::Build(Engine::Scene& scene) {
    // The profile comes first, so every manager after it finds the loaded profile when it is created.
    Velto::Player::ProfileState initial;
    initial.Audio = Velto::Audio::AudioState{true, true};
    initial.Version = 1;
    scene.CreateObject("Profile").AddComponent<Velto::Player::Profile>(
        Velto::Player::Profile::Setup{false, initial});
    scene.CreateObject("DataManager").AddComponent<Velto::Data::DataManager>();
    scene.CreateObject("SdkManager").AddComponent<Velto::Data::SdkManager>();
    scene.CreateObject("GameManager").AddComponent<GameManager>();
    scene.CreateObject("SceneLoader").AddComponent<SceneLoader>();
    scene.CreateObject("TimeManager").AddComponent<TimeManager>();
    // The audio has to exist before the boot screen, whose SceneMusic gives up without trying
    // again if there is no audio manager when it starts.
    BuildAudio(scene);
    scene.CreateObject("AdsManager").AddComponent<AdsManager>();
    scene.CreateObject("AnalyticsManager").AddComponent<AnalyticsManager>();

    Engine::GameObject& sdks = scene.CreateObject("SdkInitializers");
    sdks.CreateChild("AdjustInitializer").AddComponent<AdjustCustomInitializer>();
    sdks.CreateChild("FacebookInitializer").AddComponent<FacebookCustomInitializer>();
    sdks.CreateChild("GameAnalyticsInitializer").AddComponent<GameAnalyticsCustomInitializer>();
    scene.CreateObject("NotificationsManager")
        .AddComponent<Velto::NotificationSamples::GameNotificationsManager>();

    BuildBootScreen(scene);
}

void StartupScene::BuildBootScreen(Engine::Scene& scene) {
    Engine::GameObject& canvasObject = scene.CreateObject("BootCanvas", Engine::TransformKind::Rect);
    UiParts::ScreenCanvas(canvasObject);
    UiParts::Picture(UiParts::Backdrop(canvasObject, "Background"), "", Engine::Color::FromHex("#FFE5D9"));
    // The anchors are fractions of the canvas, so the title stays at 60 % of the height and the
    // loading word at 25 % whatever the screen's shape.
    Engine::GameObject& title = UiParts::Rect(canvasObject, "Title", {0.5f, 0.6f}, {0, 0}, {640, 160});
    UiParts::Label(title, "Pello Paint", 96, UiParts::Ink());
    Engine::GameObject& loading = UiParts::Rect(canvasObject, "Loading", {0.5f, 0.25f}, {0, 0}, {480, 80});
    Engine::Text& label = UiParts::Label(loading, Boot::LoadingWord, 48, UiParts::Ink());
    // Boot is given a pointer to the loading label, so the label has to be made first.
    canvasObject.AddComponent<Boot>(Boot::Setup{MinimumBootSeconds, &label, 0.25f});
    canvasObject.AddComponent<SceneMusic>(Velto::Audio::SnapshotType::Menu);
    canvasObject.AddComponent<Velto::Audio::ClipMaker>();
}

void StartupScene::BuildAudio(Engine::Scene& scene) {
    // Mixers live as long as the runtime, like the manager that moves this one.
    Engine::AudioMixer& mixer =
        Engine::Runtime::Current().Service<Engine::AudioSystem>().CreateMixer("GameMixer");
    Engine::AudioMixerGroup& music = mixer.AddGroup("Music");
    Engine::AudioMixerGroup& sfx = mixer.AddGroup("SFX");
    Engine::AudioMixerGroup& ui = mixer.AddGroup("UI");
    // Sets all three groups in each snapshot, so that a move between snapshots leaves no group at
    // the level of the one before.
    auto snapshot = [&](const SnapshotLevels& levels) -> Engine::AudioMixerSnapshot& {
        Engine::AudioMixerSnapshot& made = mixer.AddSnapshot(levels.Name);
        made.SetVolumeDb(music, levels.Music);
        made.SetVolumeDb(sfx, levels.Sfx);
        made.SetVolumeDb(ui, levels.Ui);
        return made;
    };

    Velto::Audio::AudioManager::Setup setup;
    setup.AudioMixer = &mixer;
    // The same snapshot that the boot screen's SceneMusic asks for, so the first scene opens at
    // the menu levels instead of fading into them.
    setup.StartSnapshot = Velto::Audio::SnapshotType::Menu;
    setup.MenuSnapshot = &snapshot(MenuLevels);
    setup.GameSnapshot = &snapshot(GameLevels);
    setup.PauseSnapshot = &snapshot(PauseLevels);
    setup.TransitionDuration = SnapshotTransitionSeconds;

    Engine::GameObject& root = scene.CreateObject("AudioManager");
    root.AddComponent<Velto::Audio::AudioManager>(setup);
    // The themes are still being synthesised here; each scene's music takes its own from the library.
    AddTheme(SceneMusic::MenuThemeClip, "menu_theme");
    AddTheme(SceneMusic::GameThemeClip, "game_theme");
    // Both theme slots start as null, and that is what makes SceneMusic look in the library; a
    // clip given here would be played in place of the registered one.
    root.CreateChild("MusicPlayer")
        .AddComponent<Velto::Audio::MusicPlayer>(Velto::Audio::MusicPlayer::Setup{nullptr, nullptr, &music});
    // The effects player gets both groups because the pause snapshot treats them differently: SFX
    // drops to -80 dB while UI stays at 0, so clicks sent to the UI group are still heard on the
    // cards.
    root.CreateChild("SFXPlayer")
        .AddComponent<Velto::Audio::SFXPlayer>(Velto::Audio::SFXPlayer::Setup{&sfx, &ui});
}

} // namespace Pello
