/*
 * Keeps the clock reading taken at construction and subtracts it from a new reading of the same
 * clock.
 */
#include "core/Counter.hpp"

#include "platform/Time.hpp"

namespace Velto::Core {

Counter::Counter(bool useRealTime) : _timeStart(Engine::Time::Now(useRealTime)), _useRealTime(useRealTime) {}

float Counter::Progress() const {
    return Engine::Time::Now(_useRealTime) - _timeStart;
}

} // namespace Velto::Core
