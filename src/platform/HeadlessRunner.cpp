/*
 * Every run method goes through StepFrame, so the host's loops advance by the same fixed delta.
 */
#include "platform/HeadlessRunner.hpp"

#include <cmath>

#include "platform/Runtime.hpp"

namespace Engine {

void HeadlessRunner::StepFrame() {
    Frame(FrameSeconds);
}

void HeadlessRunner::RunFrames(int count) {
    for (int i = 0; i < count && !Driven().IsQuitRequested(); ++i)
        StepFrame();
}

void HeadlessRunner::RunSeconds(double seconds) {
    // The small subtraction absorbs division error: 0.05 s that comes out just above 3 frames
    // still runs 3, not 4.
    RunFrames(static_cast<int>(std::ceil(seconds / FrameSeconds - 1e-9)));
}

bool HeadlessRunner::RunUntil(const std::function<bool()>& condition, int maxFrames) {
    for (int frame = 0; frame < maxFrames; ++frame) {
        if (condition())
            return true;
        if (Driven().IsQuitRequested())
            return false;
        StepFrame();
    }
    return condition();
}

} // namespace Engine
