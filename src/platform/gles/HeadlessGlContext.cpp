/*
 * Opens Mesa's surfaceless EGL display, makes a GL ES 3 context current without a surface and
 * gives it a framebuffer object with colour and depth to draw into. Create runs the steps in order
 * and stops at the first failure with a reason. The display and context are stored in the object
 * as they are obtained, and the destructor works from what is stored. CreateTarget and
 * ReleaseTarget are the pair behind creation, resizing and destruction, and both work on the
 * current context.
 */
#include "platform/gles/HeadlessGlContext.hpp"

#include "platform/gles/DriverLeakCheck.hpp"

#include <EGL/egl.h>
#include <EGL/eglext.h>
#include <cstring>

namespace Engine {

namespace {

// Matches whole names in a space-separated list: EGL_KHR_image is not found inside
// EGL_KHR_image_base, because an underscore follows instead of a space or the end. A null list,
// which EGL returns when a query fails, holds nothing.
bool HasExtension(const char* list, const char* name) {
    if (list == nullptr)
        return false;
    const size_t length = std::strlen(name);
    for (const char* at = std::strstr(list, name); at != nullptr; at = std::strstr(at + length, name))
        if ((at == list || at[-1] == ' ') && (at[length] == ' ' || at[length] == '\0'))
            return true;
    return false;
}

// eglGetError describes the thread's latest EGL call and resets the code, so call this straight
// after the failing step, before any other EGL call.
std::string EglError(const char* step) {
    char code[16];
    std::snprintf(code, sizeof(code), "0x%04X", static_cast<unsigned>(eglGetError()));
    return std::string("headless GL: ") + step + " failed (EGL error " + code + ")";
}

} // namespace

std::unique_ptr<HeadlessGlContext> HeadlessGlContext::Create(int width, int height, std::string& error) {
    SkipExitLeakCheckForGlDriver();
    const char* clientExtensions = eglQueryString(EGL_NO_DISPLAY, EGL_EXTENSIONS);
    if (!HasExtension(clientExtensions, "EGL_MESA_platform_surfaceless")) {
        error = "headless GL: this EGL has no surfaceless platform (EGL_MESA_platform_surfaceless)";
        return nullptr;
    }
    // EGL may return a pointer even for a function it does not support, so the extension check
    // above has to come first.
    auto getPlatformDisplay =
        reinterpret_cast<PFNEGLGETPLATFORMDISPLAYEXTPROC>(eglGetProcAddress("eglGetPlatformDisplayEXT"));
    if (getPlatformDisplay == nullptr) {
        error = "headless GL: eglGetPlatformDisplayEXT is not available";
        return nullptr;
    }
    EGLDisplay display = getPlatformDisplay(EGL_PLATFORM_SURFACELESS_MESA, EGL_DEFAULT_DISPLAY, nullptr);
    if (display == EGL_NO_DISPLAY) {
        error = EglError("opening the surfaceless display");
        return nullptr;
    }
    if (eglInitialize(display, nullptr, nullptr) != EGL_TRUE) {
        error = EglError("initialising the surfaceless display");
        return nullptr;
    }
    std::unique_ptr<HeadlessGlContext> result(new HeadlessGlContext());
    result->_display = display;
    // The extension is what allows eglMakeCurrent with no surface. Binding the API decides which
    // kind of context eglCreateContext makes, so it precedes that call. A missing extension sets
    // no EGL error, hence the fixed message.
    if (!HasExtension(eglQueryString(display, EGL_EXTENSIONS), "EGL_KHR_surfaceless_context") ||
        eglBindAPI(EGL_OPENGL_ES_API) != EGL_TRUE) {
        error = "headless GL: the display cannot make a context current without a surface";
        return nullptr;
    }
    const EGLint contextAttributes[] = {EGL_CONTEXT_MAJOR_VERSION, 3, EGL_CONTEXT_MINOR_VERSION, 0, EGL_NONE};
    EGLContext context = eglCreateContext(display, EGL_NO_CONFIG_KHR, EGL_NO_CONTEXT, contextAttributes);
    if (context == EGL_NO_CONTEXT) {
        error = EglError("creating a GL ES 3.0 context");
        return nullptr;
    }
    result->_context = context;
    if (eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, context) != EGL_TRUE) {
        error = EglError("making the context current");
        return nullptr;
    }
    // Zero or negative sizes become 1, since a framebuffer with an empty attachment is never
    // complete.
    result->_width = width > 0 ? width : 1;
    result->_height = height > 0 ? height : 1;
    result->CreateTarget();
    // Checks the framebuffer that CreateTarget has just left bound.
    if (glCheckFramebufferStatus(GL_FRAMEBUFFER) != GL_FRAMEBUFFER_COMPLETE) {
        error = "headless GL: the offscreen target is incomplete";
        return nullptr;
    }
    return result;
}

HeadlessGlContext::~HeadlessGlContext() {
    auto* display = static_cast<EGLDisplay>(_display);
    if (display == nullptr)
        return;
    // GL names can only be deleted while their context is current, so the target goes first. The
    // context is then unbound, because EGL puts off destroying one that is still current.
    if (_context != nullptr) {
        ReleaseTarget();
        eglMakeCurrent(display, EGL_NO_SURFACE, EGL_NO_SURFACE, EGL_NO_CONTEXT);
        eglDestroyContext(display, static_cast<EGLContext>(_context));
    }
    // The display is one per process and is left initialised: terminating it unloads the driver, which
    // the next context (the next render test, a second screenshot run) would only load again.
    eglReleaseThread();
}

void HeadlessGlContext::CreateTarget() {
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_RGBA8, _width, _height);
    // With depth of its own, a renderer can draw the world straight into it.
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    glRenderbufferStorage(GL_RENDERBUFFER, GL_DEPTH_COMPONENT24, _width, _height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
}

void HeadlessGlContext::ReleaseTarget() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    // Zeroed names make a second release harmless.
    _framebuffer = _color = _depth = 0;
}

// The framebuffer is a new object afterwards, so ask Framebuffer() again instead of keeping the
// old name. The new one is left bound, and its contents are undefined until drawn.
void HeadlessGlContext::Resize(int width, int height) {
    ReleaseTarget();
    _width = width > 0 ? width : 1;
    _height = height > 0 ? height : 1;
    CreateTarget();
}

FrameImage HeadlessGlContext::Capture() const {
    glFinish();
    return FrameImage::ReadBack(_framebuffer, _width, _height);
}

} // namespace Engine
