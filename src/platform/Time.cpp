/*
 * Forwards each call to the current runtime's clock, so a runtime must exist before any of them is
 * used.
 */
#include "platform/Time.hpp"

#include "platform/Runtime.hpp"

namespace Engine {

float Time::GetTime() {
    // Precision shrinks as the value grows: past 16384 seconds, about four and a half hours,
    // neighbouring float values lie about 0.002 seconds apart.
    return static_cast<float>(Runtime::Current().GetClock().Time());
}
float Time::GetUnscaledTime() {
    return static_cast<float>(Runtime::Current().GetClock().UnscaledTime());
}
float Time::GetDeltaTime() {
    return static_cast<float>(Runtime::Current().GetClock().DeltaTime());
}
float Time::GetUnscaledDeltaTime() {
    return static_cast<float>(Runtime::Current().GetClock().UnscaledDeltaTime());
}
float Time::GetTimeScale() {
    return static_cast<float>(Runtime::Current().GetClock().TimeScale());
}
void Time::SetTimeScale(float scale) {
    Runtime::Current().GetClock().SetTimeScale(scale);
}
float Time::GetFixedDeltaTime() {
    return static_cast<float>(Runtime::Current().GetClock().FixedDeltaTime());
}
void Time::SetFixedDeltaTime(float step) {
    Runtime::Current().GetClock().SetFixedDeltaTime(step);
}
uint64_t Time::GetFrameCount() {
    return Runtime::Current().GetClock().FrameCount();
}

} // namespace Engine
