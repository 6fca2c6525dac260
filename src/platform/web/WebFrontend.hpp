// The browser page's frontend: the canvas's WebGL2 context drawn once per animation frame, touches (every
// finger) and the mouse (finger 0) into the input device, the canvas sized to the screen in device
// pixels, the page going hidden or away as the pause notice, and a lost WebGL context waited out.
#pragma once

#include <cstdint>
#include <memory>
#include <string>

#include "platform/Frontend.hpp"
#include "platform/Math.hpp"
#include "platform/gles/RenderStats.hpp"

namespace Engine {

class GlesRenderer;
class Runtime;

class WebFrontend final : public Frontend {
public:
    // None, with the reason, when the canvas has no WebGL2 context or the renderer cannot be built.
    // canvasSelector names the page's canvas ("#game"); fontFolder holds the text's faces.
    static std::unique_ptr<WebFrontend> Open(Runtime& runtime, const std::string& canvasSelector,
                                             const std::string& fontFolder, std::string& error);
    ~WebFrontend() override;

    // Hands the loop to the browser: from now on each animation frame steps and draws the runtime. Returns
    // at once; the frontend and the runtime must live as long as the page.
    void Run();

    const RenderStats& LastFrame() const;
    bool ContextLost() const { return _contextLost; }

    // The browser's events, as its callbacks deliver them (public for those callbacks).
    void OnTouch(int phase, int fingerId, double cssX, double cssY);
    void OnMouse(int phase, double cssX, double cssY);
    void OnHidden(bool hidden);
    void OnContextLost();
    void OnContextRestored();
    void AnimationFrame();

    enum TouchPhase { Began = 0, Moved = 1, Ended = 2, Canceled = 3 };

private:
    explicit WebFrontend(Runtime& runtime);
    void PollEvents() override;
    void Present() override;
    // The canvas's drawing buffer to its size on screen in device pixels.
    void FitCanvas();
    Vector2 ToScreen(double cssX, double cssY) const;

    std::string _canvas;
    std::string _fontFolder;
    intptr_t _context = 0;
    std::unique_ptr<GlesRenderer> _renderer;
    int _width = 1;
    int _height = 1;
    double _pixelRatio = 1.0;
    double _lastFrame = -1.0;
    bool _sized = false;
    bool _contextLost = false;
    bool _firstFrameTold = false;
};

} // namespace Engine
