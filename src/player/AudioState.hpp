// The player's sound and music switches, saved in the profile.
#pragma once

namespace Velto::Audio {

class AudioState {
public:
    // Sound effects are muted while false.
    bool UseSfx = false;
    // Music is muted while false.
    bool UseMusic = false;

    bool operator==(const AudioState&) const = default;
};

} // namespace Velto::Audio
