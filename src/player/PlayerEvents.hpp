// Notices of the profile to the rest of the game: loaded, saved, changed. Subscribing and leaving are safe
// from any thread; the triggers run on the main thread and call subscribers in the order they subscribed.
#pragma once

#include <string>

#include "core/MulticastEvent.hpp"

namespace Velto::Player {

class PlayerEvents {
public:
    using Notice = Velto::Core::MulticastEvent<>;
    // Called with a profile's JSON text.
    using TextNotice = Velto::Core::MulticastEvent<const std::string&>;
    using SubscriptionId = Notice::SubscriptionId;

    // After every local save, following OnSaveProfile.
    static SubscriptionId AddOnProfileDataChange(Notice::Handler handler) {
        return _onProfileDataChange.Add(std::move(handler));
    }
    static bool RemoveOnProfileDataChange(SubscriptionId id) { return _onProfileDataChange.Remove(id); }
    static void TriggerOnProfileDataChange() { _onProfileDataChange.Invoke(); }

    // After a stored profile was loaded (its stored text) or a new one set up (the new profile's text).
    static SubscriptionId AddOnLoadProfile(TextNotice::Handler handler) {
        return _onLoadProfile.Add(std::move(handler));
    }
    static bool RemoveOnLoadProfile(SubscriptionId id) { return _onLoadProfile.Remove(id); }
    static void TriggerOnLoadProfile(const std::string& jsonProfile) { _onLoadProfile.Invoke(jsonProfile); }

    // After every local save, with the saved text.
    static SubscriptionId AddOnSaveProfile(TextNotice::Handler handler) {
        return _onSaveProfile.Add(std::move(handler));
    }
    static bool RemoveOnSaveProfile(SubscriptionId id) { return _onSaveProfile.Remove(id); }
    static void TriggerOnSaveProfile(const std::string& jsonProfile) { _onSaveProfile.Invoke(jsonProfile); }

    // The profile itself never fires this one; the wallet display listens for it.
    static SubscriptionId AddOnInitComplete(Notice::Handler handler) {
        return _onInitComplete.Add(std::move(handler));
    }
    static bool RemoveOnInitComplete(SubscriptionId id) { return _onInitComplete.Remove(id); }
    static void TriggerOnInitComplete() { _onInitComplete.Invoke(); }

private:
    static constinit inline Notice _onProfileDataChange;
    static constinit inline TextNotice _onLoadProfile;
    static constinit inline TextNotice _onSaveProfile;
    static constinit inline Notice _onInitComplete;
};

} // namespace Velto::Player
