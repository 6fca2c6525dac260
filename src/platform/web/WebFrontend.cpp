#include "platform/web/WebFrontend.hpp"

#include <emscripten/emscripten.h>
#include <emscripten/html5.h>

#include <algorithm>
#include <cmath>

#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/input/InputService.hpp"

namespace {

// The one page frontend, for the page-wide events that reach exported functions instead of callbacks.
Engine::WebFrontend* livePage = nullptr;

} // namespace

// Audio may only start after a user gesture, and a touchstart is not one: the browser's AudioContexts
// (emscripten's OpenAL makes one per context) resume on the first touchend, pointerup or keydown.
// clang-format off
EM_JS(void, pello_resume_audio_on_gesture, (), {
    var resume = function() {
        if (typeof AL == "undefined" || !AL.contexts)
            return;
        for (var id in AL.contexts) {
            var context = AL.contexts[id];
            if (context && context.audioCtx && context.audioCtx.state == "suspended")
                context.audioCtx.resume();
        }
    };
    [ "touchend", "pointerup", "keydown" ].forEach(
        function(name) { window.addEventListener(name, resume, {capture : true, passive : true}); });
});
// clang-format on

// pagehide is the last event a closing or frozen page is sure to get (visibilitychange may not come on
// every browser); html5.h has no callback for it.
// clang-format off
EM_JS(void, pello_listen_for_pagehide, (), {
    window.addEventListener(
        "pagehide", function() { Module["_pello_page_hidden"](); });
});
// clang-format on

// clang-format off
// The page's safe areas in CSS pixels, read off the padding that env(safe-area-inset-*) gives the probe.
EM_JS(void, pello_read_safe_area, (int* top, int* right, int* bottom, int* left), {
    var probe = document.getElementById("safe-area");
    var style = probe ? getComputedStyle(probe) : null;
    var read = function(name) { return style ? Math.round(parseFloat(style[name]) || 0) : 0; };
    HEAP32[top >> 2] = read("paddingTop");
    HEAP32[right >> 2] = read("paddingRight");
    HEAP32[bottom >> 2] = read("paddingBottom");
    HEAP32[left >> 2] = read("paddingLeft");
});
// clang-format on

// clang-format off
EM_JS(void, pello_tell_first_frame, (), {
    if (Module["pelloFirstFrame"])
        Module["pelloFirstFrame"]();
});
// clang-format on

extern "C" EMSCRIPTEN_KEEPALIVE void pello_page_hidden() {
    if (livePage != nullptr)
        livePage->OnHidden(true);
}

namespace Engine {
namespace {

WebFrontend& Page(void* userData) {
    return *static_cast<WebFrontend*>(userData);
}

EM_BOOL OnTouchEvent(int type, const EmscriptenTouchEvent* event, void* userData) {
    const int phase = type == EMSCRIPTEN_EVENT_TOUCHSTART  ? WebFrontend::Began
                      : type == EMSCRIPTEN_EVENT_TOUCHMOVE ? WebFrontend::Moved
                      : type == EMSCRIPTEN_EVENT_TOUCHEND  ? WebFrontend::Ended
                                                           : WebFrontend::Canceled;
    for (int i = 0; i < event->numTouches; ++i) {
        const EmscriptenTouchPoint& touch = event->touches[i];
        if (touch.isChanged)
            Page(userData).OnTouch(phase, static_cast<int>(touch.identifier), touch.clientX, touch.clientY);
    }
    // Taken here, so the browser neither scrolls nor makes mouse events of the same touch.
    return EM_TRUE;
}

EM_BOOL OnMouseEvent(int type, const EmscriptenMouseEvent* event, void* userData) {
    if (event->button != 0 && type != EMSCRIPTEN_EVENT_MOUSEMOVE)
        return EM_FALSE;
    const int phase = type == EMSCRIPTEN_EVENT_MOUSEDOWN   ? WebFrontend::Began
                      : type == EMSCRIPTEN_EVENT_MOUSEMOVE ? WebFrontend::Moved
                                                           : WebFrontend::Ended;
    Page(userData).OnMouse(phase, event->clientX, event->clientY);
    return EM_TRUE;
}

EM_BOOL OnVisibility(int, const EmscriptenVisibilityChangeEvent* event, void* userData) {
    Page(userData).OnHidden(event->hidden != 0);
    return EM_FALSE;
}

EM_BOOL OnContextEvent(int type, const void*, void* userData) {
    if (type == EMSCRIPTEN_EVENT_WEBGLCONTEXTLOST)
        Page(userData).OnContextLost();
    else
        Page(userData).OnContextRestored();
    // Handled: the browser may restore the context.
    return EM_TRUE;
}

void AnimationFrameThunk(void* userData) {
    Page(userData).AnimationFrame();
}

} // namespace

std::unique_ptr<WebFrontend> WebFrontend::Open(Runtime& runtime, const std::string& canvasSelector,
                                               const std::string& fontFolder, std::string& error) {
    std::unique_ptr<WebFrontend> page(new WebFrontend(runtime));
    page->_canvas = canvasSelector;
    EmscriptenWebGLContextAttributes attributes;
    emscripten_webgl_init_context_attributes(&attributes);
    attributes.majorVersion = 2;
    attributes.minorVersion = 0;
    attributes.alpha = EM_FALSE;
    // The renderer multisamples the world itself; the canvas's own buffer needs none.
    attributes.antialias = EM_FALSE;
    attributes.depth = EM_TRUE;
    attributes.stencil = EM_FALSE;
    attributes.premultipliedAlpha = EM_FALSE;
    attributes.powerPreference = EM_WEBGL_POWER_PREFERENCE_HIGH_PERFORMANCE;
    const EMSCRIPTEN_WEBGL_CONTEXT_HANDLE context =
        emscripten_webgl_create_context(canvasSelector.c_str(), &attributes);
    if (context <= 0) {
        error = "page: the canvas '" + canvasSelector + "' has no WebGL2 context";
        return nullptr;
    }
    page->_context = static_cast<intptr_t>(context);
    emscripten_webgl_make_context_current(context);
    page->_fontFolder = fontFolder;
    page->_renderer = GlesRenderer::Create(fontFolder, error);
    if (page->_renderer == nullptr)
        return nullptr;
    const char* target = page->_canvas.c_str();
    void* data = page.get();
    emscripten_set_touchstart_callback(target, data, EM_TRUE, OnTouchEvent);
    emscripten_set_touchmove_callback(target, data, EM_TRUE, OnTouchEvent);
    emscripten_set_touchend_callback(target, data, EM_TRUE, OnTouchEvent);
    emscripten_set_touchcancel_callback(target, data, EM_TRUE, OnTouchEvent);
    emscripten_set_mousedown_callback(target, data, EM_TRUE, OnMouseEvent);
    // A drag that leaves the canvas still moves and lets go.
    emscripten_set_mousemove_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, OnMouseEvent);
    emscripten_set_mouseup_callback(EMSCRIPTEN_EVENT_TARGET_WINDOW, data, EM_TRUE, OnMouseEvent);
    emscripten_set_visibilitychange_callback(data, EM_TRUE, OnVisibility);
    emscripten_set_webglcontextlost_callback(target, data, EM_TRUE,
                                             reinterpret_cast<em_webgl_context_callback>(OnContextEvent));
    emscripten_set_webglcontextrestored_callback(target, data, EM_TRUE,
                                                 reinterpret_cast<em_webgl_context_callback>(OnContextEvent));
    pello_resume_audio_on_gesture();
    pello_listen_for_pagehide();
    livePage = page.get();
    page->FitCanvas();
    return page;
}

WebFrontend::WebFrontend(Runtime& runtime) : Frontend(runtime) {}

WebFrontend::~WebFrontend() {
    if (livePage == this)
        livePage = nullptr;
    emscripten_cancel_main_loop();
}

void WebFrontend::Run() {
    emscripten_set_main_loop_arg(AnimationFrameThunk, this, 0, EM_FALSE);
}

const RenderStats& WebFrontend::LastFrame() const {
    static const RenderStats none;
    return _renderer != nullptr ? _renderer->LastFrame() : none;
}

void WebFrontend::AnimationFrame() {
    const double now = emscripten_get_now() / 1000.0;
    // The runtime clamps long gaps (a hidden tab) itself; the first frame advances by no time.
    const double delta = _lastFrame < 0.0 ? 0.0 : std::max(0.0, now - _lastFrame);
    _lastFrame = now;
    if (!Frame(delta))
        emscripten_cancel_main_loop();
}

void WebFrontend::PollEvents() {
    FitCanvas();
}

void WebFrontend::Present() {
    if (_contextLost || _renderer == nullptr)
        return;
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(_context));
    _renderer->Render(Driven(), 0, _width, _height);
    if (!_firstFrameTold) {
        _firstFrameTold = true;
        pello_tell_first_frame();
    }
}

void WebFrontend::FitCanvas() {
    double cssWidth = 1.0, cssHeight = 1.0;
    emscripten_get_element_css_size(_canvas.c_str(), &cssWidth, &cssHeight);
    _pixelRatio = std::max(1.0, emscripten_get_device_pixel_ratio());
    const int width = std::max(1, static_cast<int>(std::lround(cssWidth * _pixelRatio)));
    const int height = std::max(1, static_cast<int>(std::lround(cssHeight * _pixelRatio)));
    if (width == _width && height == _height && _sized)
        return;
    _sized = true;
    _width = width;
    _height = height;
    emscripten_set_canvas_element_size(_canvas.c_str(), width, height);
    // The game fills the whole canvas; the interface keeps clear of the notch and the home indicator,
    // which change only with the canvas's size (a turn of the phone).
    SetScreenSize(_width, _height);
    SafeAreaInsets insets;
    pello_read_safe_area(&insets.Top, &insets.Right, &insets.Bottom, &insets.Left);
    const auto pixels = [this](int css) { return static_cast<int>(std::lround(css * _pixelRatio)); };
    SetSafeArea({pixels(insets.Top), pixels(insets.Right), pixels(insets.Bottom), pixels(insets.Left)});
}

Vector2 WebFrontend::ToScreen(double cssX, double cssY) const {
    // The canvas fills the page from its top-left corner; the game's screen has its origin bottom-left.
    return {static_cast<float>(cssX * _pixelRatio), static_cast<float>(_height - cssY * _pixelRatio)};
}

void WebFrontend::OnTouch(int phase, int fingerId, double cssX, double cssY) {
    InputDevice& device = Driven().Service<InputService>().Device();
    const Vector2 point = ToScreen(cssX, cssY);
    switch (phase) {
    case Began:
        device.Press(fingerId, point);
        break;
    case Moved:
        device.MoveTo(fingerId, point);
        break;
    case Ended:
        device.Release(fingerId, point);
        break;
    default:
        device.Cancel(fingerId);
        break;
    }
}

void WebFrontend::OnMouse(int phase, double cssX, double cssY) {
    InputDevice& device = Driven().Service<InputService>().Device();
    device.MoveMouse(ToScreen(cssX, cssY));
    if (phase != Moved)
        device.SetMouseButton(0, phase == Began);
}

void WebFrontend::OnHidden(bool hidden) {
    if (hidden)
        Driven().Service<InputService>().Device().CancelAll();
    // The pause notice saves the profile; a page may be killed any time after it is hidden.
    DeliverPause(hidden);
    if (!hidden)
        _lastFrame = -1.0;
}

void WebFrontend::OnContextLost() {
    Log::Warning("[Page] the WebGL context was lost; drawing waits until the browser restores it");
    _contextLost = true;
    // Every GL object died with the context; the renderer goes without deleting them one by one.
    _renderer.reset();
}

void WebFrontend::OnContextRestored() {
    emscripten_webgl_make_context_current(static_cast<EMSCRIPTEN_WEBGL_CONTEXT_HANDLE>(_context));
    std::string error;
    _renderer = GlesRenderer::Create(_fontFolder, error);
    if (_renderer == nullptr) {
        Log::Error("[Page] the WebGL context came back but the renderer could not be rebuilt: " + error);
        return;
    }
    _contextLost = false;
    Log::Info("[Page] the WebGL context is back; drawing goes on");
}

} // namespace Engine
