// The headless frontend: owns its loop, and every frame advances exactly one fixed step of real time.
// Its host (a test, the autoplay bot) feeds the input device between frames and sets the screen it plays
// on (its size and safe area); nothing is presented, pictures are drawn on request between frames.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Frontend.hpp"

namespace Engine {

class HeadlessRunner : public Frontend {
public:
    static constexpr double FrameSeconds = 1.0 / 60.0;

    explicit HeadlessRunner(Runtime& runtime) : Frontend(runtime) {}

    // One fixed step; nothing once the application has asked to quit.
    void StepFrame();
    void RunFrames(int count);
    // Seconds of real time, rounded up to whole frames.
    void RunSeconds(double seconds);
    // Steps until the condition holds (checked before each frame); false when maxFrames ran out first
    // or the application asked to quit.
    bool RunUntil(const std::function<bool()>& condition, int maxFrames);

    // With no device around it, the screen is whatever the host plays on.
    using Frontend::SetSafeArea;
    using Frontend::SetScreenSize;
};

} // namespace Engine
