// The full-screen ad as a model a renderer can draw: which ad is up, its countdown in real-time seconds and
// its close control. Clicks and closes are taken by the mediation on its next frame.
#pragma once

#include <string>

#include "platform/services/AdRequest.hpp"

namespace Engine::Sdk {

class AdOverlay {
public:
    bool IsShowing() const { return _showing; }
    AdFormat Format() const { return _format; }
    const std::string& AdUnitId() const { return _adUnit; }
    // Real-time seconds left before the ad has run its length (0 once it has).
    double RemainingSeconds() const { return _remaining; }
    double LengthSeconds() const { return _length; }
    // Whether closing now keeps the reward of a rewarded ad (it has run its length).
    bool HasRunItsLength() const { return _showing && _remaining <= 0; }

    // The close control. Closing a rewarded ad before its countdown ends forfeits the reward.
    void Close() { _closeRequested = _showing; }
    // A tap on the ad itself.
    void Click() { _clicks += _showing ? 1 : 0; }

    // The mediation's side.
    void Open(AdFormat format, const std::string& adUnit, double lengthSeconds);
    void Advance(double realSeconds);
    void Shut();
    bool TakeCloseRequest();
    int TakeClicks();

private:
    bool _showing = false;
    AdFormat _format = AdFormat::Interstitial;
    std::string _adUnit;
    double _length = 0;
    double _remaining = 0;
    bool _closeRequested = false;
    int _clicks = 0;
};

} // namespace Engine::Sdk
