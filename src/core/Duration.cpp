/*
 * Keeps the start and end readings of one clock; 3 seconds into a 4-second span, progress is 0.75.
 */
#include "core/Duration.hpp"

#include "platform/Time.hpp"

namespace Velto::Core {

Duration::Duration(float duration, bool useRealTime) {
    Setup(duration, useRealTime);
}

bool Duration::IsDone() const {
    return Now() >= _timeEnd;
}

float Duration::Progress01() const {
    return (Now() - _timeStart) / (_timeEnd - _timeStart);
}

void Duration::Setup(float duration, bool useRealTime) {
    // Set before the early return, so the default span also runs on the requested clock.
    _useRealTime = useRealTime;
    if (duration == 0)
        return;
    _timeStart = Now();
    _timeEnd = _timeStart + duration;
}

float Duration::Now() const {
    return Engine::Time::Now(_useRealTime);
}

} // namespace Velto::Core
