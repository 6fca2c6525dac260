// The player's sound, music and vibration switches, saved in the profile.
#pragma once

namespace Velto::Audio {

class AudioState {
public:
    // Sound effects are muted while false.
    bool UseSfx = false;
    // Music is muted while false.
    bool UseMusic = false;
    // Vibration is off while false. On unless the player turned it off, so saves from before the switch
    // existed keep vibrating.
    bool UseVibration = true;

    bool operator==(const AudioState&) const = default;
};

} // namespace Velto::Audio
