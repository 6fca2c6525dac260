// Starts a scene's music when the scene starts: the boot screen plays the menu theme under the menu
// snapshot, the game scene the game theme under the game snapshot. A theme the music player was not given
// is the clip of that name in the clip library; one still being synthesised is awaited a frame later,
// so the scene's first picture never waits for it.
#pragma once

#include "audio/SnapshotType.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Routine.hpp"

namespace Velto::Audio {
class MusicPlayer;
}

namespace Pello {

class SceneMusic final : public Engine::MonoBehaviour {
public:
    // The registry names of the themes.
    static constexpr const char* MenuThemeClip = "music_menu";
    static constexpr const char* GameThemeClip = "music_game";

    explicit SceneMusic(Velto::Audio::SnapshotType snapshot = Velto::Audio::SnapshotType::Menu)
        : _snapshot(snapshot) {}

    void Start() override;

private:
    bool PlaysMenuTheme() const { return _snapshot == Velto::Audio::SnapshotType::Menu; }
    // True when the player has no theme for this scene and the library has yet to make it.
    bool ThemeIsBeingMade(const Velto::Audio::MusicPlayer& music) const;
    // The theme, from the library where the player has none, then played.
    void Play();
    Engine::Routine PlayNextFrame();

    // Menu plays the menu theme; every other snapshot the game theme.
    Velto::Audio::SnapshotType _snapshot;
};

} // namespace Pello
