// What drives the engine: the contract the headless runner, the desktop window and the browser page all
// fill in. A frontend owns the loop or is called once per frame, feeds the input device, owns the screen
// size, delivers pause, resume, focus and quit as application notices, and presents each frame.
#pragma once

#include "platform/SafeAreaInsets.hpp"

namespace Engine {

class Runtime;

class Frontend {
public:
    virtual ~Frontend() = default;
    Frontend(const Frontend&) = delete;
    Frontend& operator=(const Frontend&) = delete;

    // One frame: the frontend's pending events in, the runtime stepped by that much real time (seconds),
    // the picture presented. A frontend that owns its loop calls it from there; the page's is called by
    // the browser once per animation frame, so nothing on this path may block or wait. False, with
    // nothing stepped, once the application has asked to quit: the caller stops calling.
    bool Frame(double realDeltaSeconds);

    // Pixels of the game's screen (the picture the player sees, not the window around it). Canvases lay
    // out on it and touches arrive in it; it is portrait 720x1280 until a frontend reports another.
    int ScreenWidth() const;
    int ScreenHeight() const;
    // The screen's edges the interface keeps clear of; none until a frontend reports some.
    const SafeAreaInsets& SafeArea() const;

    // The application notices. Pause and resume reach the game once per change (a page can hear that it
    // is hidden twice); the first frame after a resume advances by no time.
    void DeliverPause(bool paused);
    void DeliverFocus(bool focused);
    // Sends the quit notice; from then on Frame steps nothing.
    void DeliverQuit();
    bool IsPaused() const { return _paused; }

protected:
    Frontend() = default;
    explicit Frontend(Runtime& runtime) : _runtime(&runtime) {}

    // The runtime driven from now on (none: between runs of a frontend that outlives one runtime).
    void Attach(Runtime* runtime) { _runtime = runtime; }
    Runtime& Driven() const;
    // Only a frontend knows the screen it shows the game on; at least one pixel on each side.
    void SetScreenSize(int width, int height);
    // Only a frontend knows what covers the screen's edges; negative insets count as none.
    void SetSafeArea(const SafeAreaInsets& insets);

    // Events since the last frame: touches or the mouse into the input device, the screen's new size,
    // life-cycle changes through the Deliver operations.
    virtual void PollEvents() {}
    // The stepped frame onto the screen (a headless run shows nothing).
    virtual void Present() {}

private:
    Runtime* _runtime = nullptr;
    bool _paused = false;
};

} // namespace Engine
