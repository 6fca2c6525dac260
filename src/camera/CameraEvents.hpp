// Announces the end of step one's camera flight to whoever moves the game on to step two, so the camera
// need not know the interface.
#pragma once

#include "core/MulticastEvent.hpp"

class CameraEvents {
public:
    using Notice = Velto::Core::MulticastEvent<>;
    using SubscriptionId = Notice::SubscriptionId;

    // After step two's camera-and-light set-up is shown at the end of the flight.
    static SubscriptionId AddOnStepTwoCameraReached(Notice::Handler handler) {
        return _onStepTwoCameraReached.Add(std::move(handler));
    }
    static bool RemoveOnStepTwoCameraReached(SubscriptionId id) { return _onStepTwoCameraReached.Remove(id); }
    static void TriggerOnStepTwoCameraReached() { _onStepTwoCameraReached.Invoke(); }

private:
    static constinit inline Notice _onStepTwoCameraReached;
};
