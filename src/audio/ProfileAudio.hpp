// The sound and music switches of the player's profile, as both players read and write them.
#pragma once

#include "player/AudioState.hpp"

namespace Velto::Audio {

class ProfileAudio {
public:
    // The profile's record. A fresh profile without scene data, or a save from before the switches
    // existed, has none: it is created then with sound and music both on, so the players neither crash
    // nor start a new player in silence.
    static AudioState& State();
};

} // namespace Velto::Audio
