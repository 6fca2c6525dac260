// Vibrations on Android: the activity's vibrator service, reached through the engine's Java bridge, is
// asked for a fixed number of milliseconds per feedback type.
#pragma once

#include <cstdint>

#include "haptics/IHapticFeedback.hpp"
#include "platform/services/JavaBridge.hpp"

class AndroidHapticFeedbackImp final : public IHapticFeedback {
public:
    // Looks the running activity and its vibrator up once; they are kept for the rest of the run.
    void Init() override;
    // None sends nothing; a value outside the enumeration still sends a request of 0 ms.
    void Trigger(HapticFeedbackType type) override;

    // Milliseconds of vibration for a type; 0 for None and for values outside the enumeration.
    static int64_t GetTimeFromType(HapticFeedbackType type);

private:
    void Vibrate(int64_t timeInMilliseconds);

    // Shared by every instance, as the Java handles belong to the process, not to one manager.
    static inline Engine::JavaClass playerClass{};
    static inline Engine::JavaObject currentActivity{};
    static inline Engine::JavaObject vibrator{};
};
