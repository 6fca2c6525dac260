/*
 * Asks the profile for a notice every frame; a new one replaces the text on screen and restarts
 * the wait, and the banner hides once unscaled time reaches the deadline.
 */
#include "ui/SaveNotice.hpp"

#include "platform/GameObject.hpp"
#include "platform/Time.hpp"
#include "platform/ui/Text.hpp"
#include "player/Profile.hpp"

namespace Velto::UI {

SaveNotice::SaveNotice(const Setup& setup)
    : _banner(setup.Banner), _message(setup.Message), _showSeconds(setup.ShowSeconds) {}

void SaveNotice::Start() {
    Engine::SetActiveIfLive(_banner, false);
}

void SaveNotice::Update() {
    const float now = Engine::Time::GetUnscaledTime();
    std::string notice =
        Velto::Player::Profile::Exists() ? Velto::Player::Profile::Instance().TakeNotice() : std::string();
    if (!notice.empty()) {
        _shown = std::move(notice);
        // With the default 6 seconds, a notice taken at 10 stays up until the first frame at 16 or
        // later.
        _hideAt = now + _showSeconds;
        Engine::SetTextIfLive(_message, _shown);
        Engine::SetActiveIfLive(_banner, true);
    } else if (!_shown.empty() && now >= _hideAt) {
        _shown.clear();
        Engine::SetActiveIfLive(_banner, false);
    }
}

} // namespace Velto::UI
