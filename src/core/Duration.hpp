// A timer with an end and a normalised progress, on the scaled game clock or the unscaled real-time one.
#pragma once

namespace Velto::Core {

class Duration {
public:
    // Starts at once. A duration of exactly 0 keeps the default span (0 to 1 s), so its progress is the
    // clock reading itself.
    explicit Duration(float duration, bool useRealTime = false);

    bool IsDone() const;
    // Elapsed fraction; not clamped, so it passes 1 after the end.
    float Progress01() const;

private:
    void Setup(float duration, bool useRealTime);
    float Now() const;

    // Seconds on the chosen clock.
    float _timeStart = 0;
    float _timeEnd = 1;
    bool _useRealTime = false;
};

} // namespace Velto::Core
