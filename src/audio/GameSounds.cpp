/*
 * Looks a clip up by name in the clip library and passes it to the effects player, for the
 * interface's or the game's group.
 */
#include "audio/GameSounds.hpp"

#include "audio/ClipLibrary.hpp"
#include "audio/SFXPlayer.hpp"
#include "platform/Runtime.hpp"

namespace Velto::Audio {

namespace {

Engine::AudioClip* Clip(std::string_view name) {
    // Checked before the lookup, so without a player no clip gets made.
    if (!SFXPlayer::Exists())
        return nullptr;
    return Engine::Runtime::Current().Service<ClipLibrary>().Find(name);
}

} // namespace

void GameSounds::PlayInUI(std::string_view clip, float volume) {
    if (Engine::AudioClip* found = Clip(clip))
        SFXPlayer::Instance().PlayInUI(found, volume);
}

void GameSounds::PlayInGame(std::string_view clip, float volume) {
    if (Engine::AudioClip* found = Clip(clip))
        SFXPlayer::Instance().PlayInGame(found, volume);
}

} // namespace Velto::Audio
