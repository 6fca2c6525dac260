#include "platform/Clock.hpp"

#include <algorithm>

namespace Engine {

void Clock::BeginFrame(double realDeltaSeconds) {
    double unscaled = std::clamp(realDeltaSeconds, 0.0, _maximumDeltaTime);
    if (_resumePending) {
        unscaled = 0;
        _resumePending = false;
    }
    ++_frameCount;
    _unscaledDeltaTime = unscaled;
    _unscaledTime += unscaled;
    _deltaTime = unscaled * _timeScale;
    _time += _deltaTime;
    _accumulator += _deltaTime;
}

bool Clock::TakeFixedStep() {
    // A tiny epsilon keeps exact multiples (three frames of 1/60 s against 0.05 s) from drifting a frame.
    if (_fixedDeltaTime <= 0 || _accumulator + 1e-9 < _fixedDeltaTime) {
        _inFixedStep = false;
        return false;
    }
    _accumulator -= _fixedDeltaTime;
    _inFixedStep = true;
    return true;
}

} // namespace Engine
