/*
 * Opens a GL ES window, drives a runtime in it and translates window events into input and
 * notices. Open builds the window, its context, the renderer and the callbacks in that order, and
 * Run then attaches a runtime and calls Frame once per pass. PollEvents collects events and
 * decides whether to quit, while Present draws and swaps. Most event handlers do nothing unless
 * _running is set, because a runtime is attached only during Run. The framebuffer size is shared
 * state: the callback writes it, and the pointer conversion, the screen report and the drawing
 * read it.
 */
#include "platform/window/WindowFrontend.hpp"

#include <chrono>
#include <csignal>
#include <thread>

#define GLFW_INCLUDE_ES3
#include <GLFW/glfw3.h>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/gles/DriverLeakCheck.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/input/InputService.hpp"

namespace Engine {

namespace {

// The type a signal handler may write without a data race on the interrupted code. Zero means no
// signal, since real signal numbers are positive.
volatile std::sig_atomic_t StopSignal = 0;

// Only records the number. Logging and quitting wait for PollEvents, because very little may be
// called from inside a signal handler.
void OnStopSignal(int signal) {
    StopSignal = signal;
}

// Catches SIGINT and SIGTERM while a window runs, and puts the previous handlers back afterwards.
class StopSignalScope {
public:
    StopSignalScope() {
        // Cleared before the handlers go in, so a signal left over from an earlier run does not
        // end this one.
        StopSignal = 0;
        struct sigaction action {};
        action.sa_handler = OnStopSignal;
        sigemptyset(&action.sa_mask);
        sigaction(SIGINT, &action, &_previousInterrupt);
        sigaction(SIGTERM, &action, &_previousTerminate);
    }
    ~StopSignalScope() {
        sigaction(SIGINT, &_previousInterrupt, nullptr);
        sigaction(SIGTERM, &_previousTerminate, nullptr);
    }
    // A copy would put the previous handlers back twice, the first time while the window still
    // runs.
    StopSignalScope(const StopSignalScope&) = delete;
    StopSignalScope& operator=(const StopSignalScope&) = delete;

private:
    struct sigaction _previousInterrupt {};
    struct sigaction _previousTerminate {};
};

// Valid only after Open has set the user pointer. The frontend lives on the heap and cannot be
// copied, so that address holds until it is destroyed.
WindowFrontend& FrontendOf(GLFWwindow* window) {
    return *static_cast<WindowFrontend*>(glfwGetWindowUserPointer(window));
}

// Reading the error also clears it in GLFW, so a second call straight afterwards gives "unknown
// error".
std::string GlfwError() {
    const char* description = nullptr;
    glfwGetError(&description);
    return description != nullptr ? description : "unknown error";
}

} // namespace

std::unique_ptr<WindowFrontend> WindowFrontend::Open(const Settings& settings, std::string& error) {
    // GLFW is set up once per process and never torn down: terminating it unloads the display's GL
    // libraries, which the next window would load again, and the process ends soon after the last one.
    SkipExitLeakCheckForGlDriver();
    // The first result is kept for the whole process: after a failure, later calls fail too
    // without trying again.
    static const bool initialised = glfwInit() == GLFW_TRUE;
    if (!initialised) {
        error = "window: no display to open a window on (" + GlfwError() + ")";
        return nullptr;
    }
    // Owned from here on, so each early return below runs the destructor, which copes with a
    // missing window.
    std::unique_ptr<WindowFrontend> frontend(new WindowFrontend());
    frontend->_settings = settings;
    // Hints are global to GLFW and outlast a window, so those of an earlier one are dropped first.
    glfwDefaultWindowHints();
    glfwWindowHint(GLFW_CLIENT_API, GLFW_OPENGL_ES_API);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MAJOR, 3);
    glfwWindowHint(GLFW_CONTEXT_VERSION_MINOR, 0);
    glfwWindowHint(GLFW_RESIZABLE, GLFW_TRUE);
    // Native context creation first; EGL where the display's own API offers no GL ES.
    for (const int api : {GLFW_NATIVE_CONTEXT_API, GLFW_EGL_CONTEXT_API}) {
        glfwWindowHint(GLFW_CONTEXT_CREATION_API, api);
        frontend->_window = glfwCreateWindow(std::max(settings.Width, 1), std::max(settings.Height, 1),
                                             settings.Title.c_str(), nullptr, nullptr);
        if (frontend->_window != nullptr)
            break;
    }
    if (frontend->_window == nullptr) {
        // The reason given is that of the last attempt, the EGL one.
        error = "window: no GL ES 3.0 window can be made (" + GlfwError() + ")";
        return nullptr;
    }
    // The swap interval applies to the current context, so this has to come before it and before
    // the renderer is built.
    glfwMakeContextCurrent(frontend->_window);
    glfwSwapInterval(settings.Vsync ? 1 : 0);
    frontend->_renderer = GlesRenderer::Create(settings.FontFolder, error);
    if (frontend->_renderer == nullptr)
        return nullptr;
    // Set before the callbacks are installed, because each of them finds its frontend through this
    // pointer.
    glfwSetWindowUserPointer(frontend->_window, frontend.get());
    frontend->InstallCallbacks();
    // The size callback reports changes only, so the starting size is read here.
    glfwGetFramebufferSize(frontend->_window, &frontend->_framebufferWidth, &frontend->_framebufferHeight);
    return frontend;
}

WindowFrontend::~WindowFrontend() {
    if (_window != nullptr) {
        glfwMakeContextCurrent(_window);
        // The renderer goes while its context is current and still exists; left to the member's
        // own destruction, it would outlive the window.
        _renderer.reset();
        glfwDestroyWindow(_window);
    }
}

// GLFW takes plain function pointers, so the lambdas capture nothing and reach the object through
// FrontendOf.
void WindowFrontend::InstallCallbacks() {
    glfwSetCursorPosCallback(
        _window, [](GLFWwindow* window, double x, double y) { FrontendOf(window).OnCursor(x, y); });
    glfwSetMouseButtonCallback(_window, [](GLFWwindow* window, int button, int action, int) {
        if (button == GLFW_MOUSE_BUTTON_LEFT)
            FrontendOf(window).OnButton(action == GLFW_PRESS);
    });
    glfwSetWindowFocusCallback(
        _window, [](GLFWwindow* window, int focused) { FrontendOf(window).OnFocus(focused == GLFW_TRUE); });
    glfwSetWindowIconifyCallback(_window, [](GLFWwindow* window, int iconified) {
        FrontendOf(window).OnIconify(iconified == GLFW_TRUE);
    });
    glfwSetFramebufferSizeCallback(_window, [](GLFWwindow* window, int width, int height) {
        WindowFrontend& frontend = FrontendOf(window);
        frontend._framebufferWidth = width;
        frontend._framebufferHeight = height;
    });
}

void WindowFrontend::OnCursor(double x, double y) {
    if (!_running)
        return;
    // Window coordinates (top-left origin, possibly fewer than the pixels) to pixels of the drawable, the
    // game's screen, with the origin at its bottom-left corner.
    int windowWidth = 1, windowHeight = 1;
    glfwGetWindowSize(_window, &windowWidth, &windowHeight);
    // Example: a 450x800 window with a 900x1600 drawable has a scale of 2, so the cursor at (100,
    // 200) becomes (200, 1600 - 400) = (200, 1200). The lower bound of 1 avoids a division by
    // zero.
    const double scaleX = static_cast<double>(_framebufferWidth) / std::max(windowWidth, 1);
    const double scaleY = static_cast<double>(_framebufferHeight) / std::max(windowHeight, 1);
    const Vector2 point(static_cast<float>(x * scaleX), static_cast<float>(_framebufferHeight - y * scaleY));
    Driven().Service<InputService>().Device().MoveMouse(point);
}

void WindowFrontend::OnButton(bool down) {
    if (_running)
        Driven().Service<InputService>().Device().SetMouseButton(0, down);
}

void WindowFrontend::OnFocus(bool focused) {
    if (!_running)
        return;
    // A finger held when the window loses focus would otherwise stay down forever.
    if (!focused)
        Driven().Service<InputService>().Device().CancelAll();
    DeliverFocus(focused);
}

void WindowFrontend::OnIconify(bool iconified) {
    if (_running)
        DeliverPause(iconified);
}

// The injected events share the handlers of the real ones, including the rule that nothing happens
// outside Run.
void WindowFrontend::InjectCursor(double x, double y) {
    OnCursor(x, y);
}
void WindowFrontend::InjectMouseButton(bool down) {
    OnButton(down);
}
void WindowFrontend::InjectFocus(bool focused) {
    OnFocus(focused);
}
void WindowFrontend::InjectIconify(bool iconified) {
    OnIconify(iconified);
}
// Only raises GLFW's close flag; PollEvents acts on it.
void WindowFrontend::RequestClose() {
    glfwSetWindowShouldClose(_window, GLFW_TRUE);
}

void WindowFrontend::ReportScreen() {
    // The game fills the whole drawable; a desktop window has no notch, so no safe-area insets.
    SetScreenSize(_framebufferWidth, _framebufferHeight);
}

void WindowFrontend::PollEvents() {
    glfwPollEvents();
    // Runs after the real events and before the stop check, so a close requested by the hook ends
    // the loop in the same frame.
    if (_settings.OnFrame)
        _settings.OnFrame(*this, _frame);
    if (StopSignal != 0 || glfwWindowShouldClose(_window)) {
        if (StopSignal != 0)
            Log::Info("[Window] stopping on signal " + std::to_string(static_cast<int>(StopSignal)));
        DeliverQuit();
        return;
    }
    ReportScreen();
}

void WindowFrontend::Present() {
    // An iconified window has no drawable; the game goes on, only the drawing waits.
    if (_framebufferWidth > 0 && _framebufferHeight > 0) {
        glfwMakeContextCurrent(_window);
        _renderer->Render(Driven(), 0, _framebufferWidth, _framebufferHeight);
        // A request made while there is no drawable stays pending until a frame is drawn again.
        if (_captureRequested) {
            _captureRequested = false;
            glFinish();
            _captured = FrameImage::ReadBack(0, _framebufferWidth, _framebufferHeight);
        }
    }
    glfwSwapBuffers(_window);
}

int WindowFrontend::Run(Runtime& runtime) {
    Attach(&runtime);
    _running = true;
    StopSignalScope signals;
    using Clock = std::chrono::steady_clock;
    Clock::time_point last = Clock::now();
    // With MaxFrames 3, frames 0, 1 and 2 run and 3 is returned. A pass in which Frame returns
    // false leaves the loop before the increment and is not counted.
    for (_frame = 0; !runtime.IsQuitRequested(); ++_frame) {
        if (_settings.MaxFrames > 0 && _frame >= _settings.MaxFrames)
            break;
        // Base for both the delta and the wait below, so time spent sleeping counts in the next
        // delta. At a target of 30, a frame that took 10 ms sleeps about 23 ms more, and one that
        // took over 33 ms does not sleep.
        const Clock::time_point frameStart = Clock::now();
        const double delta = _settings.FixedFrameSeconds > 0.0
                                 ? _settings.FixedFrameSeconds
                                 : std::chrono::duration<double>(frameStart - last).count();
        last = frameStart;
        if (!Frame(delta))
            break;
        // Vsync holds the window to the display's rate; a lower target rate set by the game is kept here.
        if (_settings.FixedFrameSeconds <= 0.0 && runtime.TargetFrameRate > 0)
            std::this_thread::sleep_until(frameStart +
                                          std::chrono::duration_cast<Clock::duration>(
                                              std::chrono::duration<double>(1.0 / runtime.TargetFrameRate)));
    }
    _running = false;
    Attach(nullptr);
    return _frame;
}

const RenderStats& WindowFrontend::LastFrame() const {
    return _renderer->LastFrame();
}

} // namespace Engine
