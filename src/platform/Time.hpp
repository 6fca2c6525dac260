// Read-only view of the current runtime's clocks for game code, in seconds.
#pragma once

#include <cstdint>

namespace Engine {

class Time {
public:
    static float GetTime();
    static float GetUnscaledTime();
    static float GetDeltaTime();
    static float GetUnscaledDeltaTime();
    static float GetTimeScale();
    static void SetTimeScale(float scale);
    static float GetFixedDeltaTime();
    static void SetFixedDeltaTime(float step);
    static uint64_t GetFrameCount();
    // Time on the clock a timer chose: real time when useRealTime, else scaled game time.
    static float Now(bool useRealTime) { return useRealTime ? GetUnscaledTime() : GetTime(); }
};

} // namespace Engine
