/*
 * Merges separate reasons to stop into one bit mask, so overlapping holds cause one pause and one
 * resume. The application's notices and the card go through SetHeld, which acts only when the mask
 * leaves or returns to zero.
 */
#include "ui/GamePause.hpp"

#include "audio/AudioManager.hpp"
#include "audio/SnapshotType.hpp"
#include "platform/Time.hpp"
#include "player/Profile.hpp"

namespace Velto::UI {

void GamePause::SetHeld(Hold reason, bool held) {
    const auto bit = static_cast<uint8_t>(reason);
    const bool wasPaused = IsPaused();
    // Unfocused (2) plus Minimised (1) gives 3; clearing Unfocused leaves 1, so the game stays
    // stopped. Setting a held bit again changes nothing.
    _held = held ? static_cast<uint8_t>(_held | bit) : static_cast<uint8_t>(_held & ~bit);
    if (!wasPaused && IsPaused())
        Pause(reason);
    else if (wasPaused && !IsPaused())
        Resume();
}

void GamePause::ShowCard(bool shown) {
    Engine::SetActiveIfLive(_card, shown);
    SetHeld(Hold::Card, shown);
}

void GamePause::OnApplicationPause(bool paused) {
    SetHeld(Hold::Minimised, paused);
}

void GamePause::OnApplicationFocus(bool focused) {
    SetHeld(Hold::Unfocused, !focused);
}

void GamePause::Pause(Hold reason) {
    // Read before zeroing and only on the first hold; a second pass would store 0, and Resume
    // would give that back.
    _timeScale = Engine::Time::GetTimeScale();
    Engine::Time::SetTimeScale(0.0f);
    if (Velto::Audio::AudioManager::Exists())
        Velto::Audio::AudioManager::Instance().TransitionTo(Velto::Audio::SnapshotType::Pause);
    // The profile saves itself on the application's pause notice; every other stop saves here.
    if (reason != Hold::Minimised && Velto::Player::Profile::Exists())
        Velto::Player::Profile::Instance().SaveLocal();
}

void GamePause::Resume() {
    Engine::Time::SetTimeScale(_timeScale);
    if (Velto::Audio::AudioManager::Exists())
        Velto::Audio::AudioManager::Instance().TransitionToPrevious();
}

void GamePause::OnSingletonDestroy() {
    // A scene left while stopped must not leave the next one frozen.
    if (IsPaused())
        Resume();
    _held = 0;
}

} // namespace Velto::UI
