// The game's one entry point for vibrations: holds the device's implementation and forwards every request.
#pragma once

#include <memory>

#include "haptics/IHapticFeedback.hpp"

class HapticFeedbackManager {
public:
    // Always the Android implementation; nothing in the game picks the iOS one yet.
    void Init();
    // Before Init there is nothing to forward to: the request is dropped with an error logged.
    void Trigger(HapticFeedbackType type);

    bool IsInitialised() const { return _impl != nullptr; }

private:
    std::unique_ptr<IHapticFeedback> _impl;
};
