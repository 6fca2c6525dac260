// A stopwatch on the scaled game clock or the unscaled real-time one, started when made.
#pragma once

namespace Velto::Core {

class Counter {
public:
    explicit Counter(bool useRealTime = false);

    // Seconds elapsed on the chosen clock since construction.
    float Progress() const;

private:
    // Seconds on the chosen clock.
    float _timeStart;
    bool _useRealTime;
};

} // namespace Velto::Core
