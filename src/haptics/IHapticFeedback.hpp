// One way of making the device vibrate for a feedback type (Android vibrator, iOS haptics plugin).
#pragma once

#include "haptics/HapticFeedbackType.hpp"

class IHapticFeedback {
public:
    virtual ~IHapticFeedback() = default;

    virtual void Init() = 0;
    virtual void Trigger(HapticFeedbackType type) = 0;
};
