// The desktop frontend: a portrait GLFW window with a GL ES 3.0 context that owns the loop, steps a
// runtime in real time and draws it, feeds the mouse in as the touch, reports the whole drawable as the
// screen at any size, and turns the window's life (iconify, focus, close) and SIGINT/SIGTERM into the
// notices.
#pragma once

#include <functional>
#include <memory>
#include <string>

#include "platform/Frontend.hpp"
#include "platform/gles/FrameImage.hpp"
#include "platform/gles/RenderStats.hpp"

struct GLFWwindow;

namespace Engine {

class GlesRenderer;
class Runtime;

class WindowFrontend : public Frontend {
public:
    struct Settings {
        // Window size in screen coordinates.
        int Width = 450;
        int Height = 800;
        // The game names its window; an engine window has no name of its own.
        std::string Title;
        // The folder of the text's faces (see GlesRenderer::Create).
        std::string FontFolder;
        bool Vsync = true;
        // 0: frames advance by the real time between them. Above 0: every frame advances by exactly this
        // many seconds and nothing waits, for scripted runs that must come out the same every time.
        double FixedFrameSeconds = 0.0;
        // Stop after this many frames (0: run until quit).
        int MaxFrames = 0;
        // Called before every frame's step with the frame's number (from 0): the hook scripted runs use
        // to move the mouse and press through the same path as the real window events.
        std::function<void(WindowFrontend&, int frame)> OnFrame;
    };

    // None, with the reason, where there is no display or no GL ES 3.0 context can be made.
    static std::unique_ptr<WindowFrontend> Open(const Settings& settings, std::string& error);
    ~WindowFrontend() override;
    WindowFrontend(const WindowFrontend&) = delete;
    WindowFrontend& operator=(const WindowFrontend&) = delete;

    // Steps and draws the runtime until it quits (the window closed, a SIGINT or SIGTERM, the game asked)
    // or MaxFrames ran; returns the number of frames drawn.
    int Run(Runtime& runtime);

    // The window events as GLFW delivers them, for scripted runs: cursor in window coordinates (origin
    // top-left), the left button, focus, iconify and the close button.
    void InjectCursor(double x, double y);
    void InjectMouseButton(bool down);
    void InjectFocus(bool focused);
    void InjectIconify(bool iconified);
    void RequestClose();

    // The next frame drawn is read back before it is shown (a window's picture is gone once swapped).
    void CaptureNextFrame() { _captureRequested = true; }
    // The picture read by the last capture; empty before one.
    const FrameImage& CapturedFrame() const { return _captured; }
    const RenderStats& LastFrame() const;
    // Drawable size in pixels.
    int FramebufferWidth() const { return _framebufferWidth; }
    int FramebufferHeight() const { return _framebufferHeight; }

private:
    WindowFrontend() = default;
    void InstallCallbacks();
    void PollEvents() override;
    void Present() override;
    // The screen is the whole drawable, so touches and canvases agree with what is drawn.
    void ReportScreen();
    void OnCursor(double x, double y);
    void OnButton(bool down);
    void OnFocus(bool focused);
    void OnIconify(bool iconified);

    Settings _settings;
    GLFWwindow* _window = nullptr;
    std::unique_ptr<GlesRenderer> _renderer;
    bool _running = false;
    int _frame = 0;
    int _framebufferWidth = 0;
    int _framebufferHeight = 0;
    bool _captureRequested = false;
    FrameImage _captured;
};

} // namespace Engine
