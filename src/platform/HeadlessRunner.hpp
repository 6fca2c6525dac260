// Drives a runtime without a window: every frame advances exactly one fixed step of real time.
#pragma once

#include <cstdint>
#include <functional>

namespace Engine {

class Runtime;

class HeadlessRunner {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    explicit HeadlessRunner(Runtime& runtime) : _runtime(runtime) {}

    void StepFrame();
    void RunFrames(int count);
    // Seconds of real time, rounded up to whole frames.
    void RunSeconds(double seconds);
    // Steps until the condition holds (checked before each frame); false when maxFrames ran out first
    // or the application asked to quit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

private:
    Runtime& _runtime;
};

} // namespace Engine
