// The engine's clocks: scaled game time, unscaled real time, the fixed physics step and the frame count.
#pragma once

#include <cstdint>

namespace Engine {

class Clock {
public:
    // Advances one frame by a real-time delta in seconds: clamped to MaximumDeltaTime, and zero on the
    // first frame after a resume, then scaled by the time scale.
    void BeginFrame(double realDeltaSeconds);
    // The next frame's delta is zero, so a long pause does not turn into one huge step.
    void NotifyResumed() { _resumePending = true; }

    double Time() const { return _time; }
    double UnscaledTime() const { return _unscaledTime; }
    // Inside a fixed step this is the fixed step, as physics code expects.
    double DeltaTime() const { return _inFixedStep ? _fixedDeltaTime : _deltaTime; }
    double UnscaledDeltaTime() const { return _unscaledDeltaTime; }
    double TimeScale() const { return _timeScale; }
    void SetTimeScale(double scale) { _timeScale = scale < 0 ? 0 : scale; }
    double FixedDeltaTime() const { return _fixedDeltaTime; }
    void SetFixedDeltaTime(double step) { _fixedDeltaTime = step; }
    double MaximumDeltaTime() const { return _maximumDeltaTime; }
    uint64_t FrameCount() const { return _frameCount; }
    bool InFixedStep() const { return _inFixedStep; }

    // Takes one fixed step from the accumulator if it holds enough scaled time.
    bool TakeFixedStep();
    void EndFixedSteps() { _inFixedStep = false; }

private:
    double _time = 0;
    double _unscaledTime = 0;
    double _deltaTime = 0;
    double _unscaledDeltaTime = 0;
    double _timeScale = 1;
    double _fixedDeltaTime = 0.02;
    double _maximumDeltaTime = 0.1;
    double _accumulator = 0;
    uint64_t _frameCount = 0;
    bool _inFixedStep = false;
    bool _resumePending = false;
};

} // namespace Engine
