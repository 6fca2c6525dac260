/*
 * Start moves the mixer to the scene's snapshot at once, then either plays the theme directly or,
 * while the library has yet to make the clip, puts Play off by one frame through a routine. Play
 * looks up the manager and the player afresh, because on the delayed path a frame has passed since
 * Start checked them.
 */
#include "scenes/SceneMusic.hpp"

#include "audio/AudioManager.hpp"
#include "audio/ClipLibrary.hpp"
#include "audio/MusicPlayer.hpp"
#include "platform/Runtime.hpp"

namespace Pello {

namespace {

Velto::Audio::ClipLibrary& Library() {
    return Engine::Runtime::Current().Service<Velto::Audio::ClipLibrary>();
}

} // namespace

void SceneMusic::Start() {
    // A scene loaded without the audio root (a tool, a test) stays silent.
    if (!Velto::Audio::AudioManager::Exists())
        return;
    Velto::Audio::AudioManager& audio = Velto::Audio::AudioManager::Instance();
    audio.TransitionTo(_snapshot);
    Velto::Audio::MusicPlayer* music = audio.MusicPlayer();
    if (music == nullptr)
        return;
    if (ThemeIsBeingMade(*music))
        StartRoutine(PlayNextFrame());
    else
        Play();
}

bool SceneMusic::ThemeIsBeingMade(const Velto::Audio::MusicPlayer& music) const {
    const Engine::AudioClip* given = PlaysMenuTheme() ? music.GetMenuTheme() : music.GetGameTheme();
    return given == nullptr && !Library().IsMade(PlaysMenuTheme() ? MenuThemeClip : GameThemeClip);
}

Engine::Routine SceneMusic::PlayNextFrame() {
    co_await Engine::WaitForNextFrame{};
    Play();
}

void SceneMusic::Play() {
    if (!Velto::Audio::AudioManager::Exists())
        return;
    Velto::Audio::MusicPlayer* music = Velto::Audio::AudioManager::Instance().MusicPlayer();
    if (music == nullptr)
        return;
    if (PlaysMenuTheme()) {
        // Only an empty slot is filled, so a theme the player was given, or one found by an
        // earlier call, is kept and the library is not asked again.
        if (music->GetMenuTheme() == nullptr)
            music->SetMenuTheme(Library().Find(MenuThemeClip));
        music->PlayMenuTheme();
    } else {
        if (music->GetGameTheme() == nullptr)
            music->SetGameTheme(Library().Find(GameThemeClip));
        music->PlayGameTheme();
    }
}

} // namespace Pello
