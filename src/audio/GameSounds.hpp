// The short sounds that answer the player, played by clip name through the effects player, so the sound
// switch and the mixer's snapshots govern them like every other effect.
#pragma once

#include <string_view>

namespace Velto::Audio {

class GameSounds {
public:
    // The clips, as the asset registry names them.
    static constexpr const char* Click = "ui_click";
    static constexpr const char* Splash = "paint_splash";
    static constexpr const char* LikeTick = "like_tick";
    static constexpr const char* Coins = "coins_land";

    // In the interface's group; nothing when the effects player is not up (a scene without sound).
    static void PlayInUI(std::string_view clip, float volume = 1.0f);
    // In the game's group.
    static void PlayInGame(std::string_view clip, float volume = 1.0f);
};

} // namespace Velto::Audio
