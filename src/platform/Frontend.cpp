/*
 * Each call is forwarded to the attached runtime through Driven(), and Frame fixes the order
 * within a frame: events, quit check, step, picture.
 */
#include "platform/Frontend.hpp"

#include <algorithm>
#include <cassert>

#include "platform/Runtime.hpp"

namespace Engine {

bool Frontend::Frame(double realDeltaSeconds) {
    Runtime& runtime = Driven();
    PollEvents();
    // Checked after polling, so a quit delivered by PollEvents stops this same frame before it is
    // stepped or presented.
    if (runtime.IsQuitRequested())
        return false;
    runtime.Step(realDeltaSeconds);
    Present();
    return true;
}

int Frontend::ScreenWidth() const {
    return Driven().ScreenWidth();
}

int Frontend::ScreenHeight() const {
    return Driven().ScreenHeight();
}

const SafeAreaInsets& Frontend::SafeArea() const {
    return Driven().SafeArea();
}

void Frontend::DeliverPause(bool paused) {
    if (paused == _paused)
        return;
    // Stored before the notice goes out, so a handler that delivers the same state again returns
    // early.
    _paused = paused;
    Driven().SendApplicationPause(paused);
}

void Frontend::DeliverFocus(bool focused) {
    Driven().SendApplicationFocus(focused);
}

void Frontend::DeliverQuit() {
    Driven().Quit();
}

Runtime& Frontend::Driven() const {
    assert(_runtime != nullptr && "a frontend was used with no runtime to drive");
    return *_runtime;
}

void Frontend::SetScreenSize(int width, int height) {
    // Clamping makes a 0x0 report arrive as 1x1.
    Driven().SetScreenSize(std::max(1, width), std::max(1, height));
}

void Frontend::SetSafeArea(const SafeAreaInsets& insets) {
    Driven().SetSafeArea({std::max(0, insets.Top), std::max(0, insets.Right), std::max(0, insets.Bottom),
                          std::max(0, insets.Left)});
}

} // namespace Engine
