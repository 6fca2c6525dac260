/*
 * Holds the state of one full-screen ad from Open, through Advance's countdown, to Shut. Clicks
 * and close requests wait here until a Take call reads and resets them.
 */
#include "platform/services/AdOverlay.hpp"

#include <algorithm>

namespace Engine::Sdk {

void AdOverlay::Open(AdFormat format, const std::string& adUnit, double lengthSeconds) {
    _showing = true;
    _format = format;
    _adUnit = adUnit;
    // A negative length becomes 0, so such an ad has run its length at once.
    _length = std::max(0.0, lengthSeconds);
    _remaining = _length;
    _closeRequested = false;
    _clicks = 0;
}

void AdOverlay::Advance(double realSeconds) {
    if (_showing)
        _remaining = std::max(0.0, _remaining - realSeconds);
}

void AdOverlay::Shut() {
    _showing = false;
    _remaining = 0;
    _closeRequested = false;
    _clicks = 0;
}

bool AdOverlay::TakeCloseRequest() {
    bool requested = _closeRequested;
    // Clearing on read makes one request count once.
    _closeRequested = false;
    return requested;
}

int AdOverlay::TakeClicks() {
    int clicks = _clicks;
    _clicks = 0;
    return clicks;
}

} // namespace Engine::Sdk
