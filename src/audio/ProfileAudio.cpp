/*
 * Hands out a reference into the profile's own state, so a write through it changes the profile
 * directly.
 */
#include "audio/ProfileAudio.hpp"

#include "player/Profile.hpp"

namespace Velto::Audio {

AudioState& ProfileAudio::State() {
    Velto::Player::ProfileState& state = Velto::Player::Profile::Instance().State();
    if (!state.Audio.has_value())
        state.Audio = AudioState{.UseSfx = true, .UseMusic = true};
    return *state.Audio;
}

} // namespace Velto::Audio
