/*
 * Owns an offscreen picture with depth that ends up in a texture or is copied to another
 * framebuffer. With samples, drawing goes to a multisampled renderbuffer and a second framebuffer
 * receives the resolved result in the texture; without, it goes to the texture directly. Ensure
 * must come first, then the drawing, then ResolvedTexture or CopyTo.
 */
#include "platform/gles/SceneTarget.hpp"

namespace Engine {

namespace {

GLuint NewColorTexture(int width, int height, bool alpha) {
    GLuint texture = 0;
    glGenTextures(1, &texture);
    glBindTexture(GL_TEXTURE_2D, texture);
    if (alpha)
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    else
        glTexImage2D(GL_TEXTURE_2D, 0, GL_RGB8, width, height, 0, GL_RGB, GL_UNSIGNED_BYTE, nullptr);
    // The default minifying filter expects mipmaps; with only level 0 the texture would be
    // incomplete and sample as black.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    // Left bound, the world would draw into a texture its programs can sample: WebGL refuses every such
    // draw as a feedback loop.
    glBindTexture(GL_TEXTURE_2D, 0);
    return texture;
}

} // namespace

SceneTarget::~SceneTarget() {
    Release();
}

void SceneTarget::Release() {
    glDeleteFramebuffers(1, &_framebuffer);
    glDeleteRenderbuffers(1, &_color);
    glDeleteRenderbuffers(1, &_depth);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    glDeleteTextures(1, &_texture);
    _framebuffer = _color = _depth = _resolveFramebuffer = _texture = 0;
    _width = _height = 0;
    // No real sample count is -1, so the next Ensure rebuilds.
    _samples = -1;
}

// The framebuffer binding afterwards varies: untouched when nothing changed, otherwise the drawing
// framebuffer at 0 samples or the resolve one above that. Callers must bind what they need.
void SceneTarget::Ensure(int width, int height, int samples, bool alpha) {
    if (width == _width && height == _height && samples == _samples && alpha == _alpha)
        return;
    Release();
    _width = width;
    _height = height;
    _samples = samples;
    _alpha = alpha;
    // A single-sampled picture is drawn into the texture itself, so it needs no resolve.
    _texture = NewColorTexture(width, height, alpha);
    glGenRenderbuffers(1, &_depth);
    glBindRenderbuffer(GL_RENDERBUFFER, _depth);
    // Depth and colour need equal sample counts to be complete; 0 gives ordinary storage.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &_framebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _framebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _depth);
    if (samples == 0) {
        glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
        return;
    }
    glGenRenderbuffers(1, &_color);
    glBindRenderbuffer(GL_RENDERBUFFER, _color);
    // ES 3.0 resolves only between identical colour formats, so this choice must follow the one in
    // NewColorTexture.
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, samples, alpha ? GL_RGBA8 : GL_RGB8, width, height);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _color);
    glGenFramebuffers(1, &_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _texture, 0);
}

GLuint SceneTarget::ResolvedTexture() {
    if (_samples > 0) {
        glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
        glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
        // Averages each pixel's samples. Resolving needs equal rectangles, and an enabled scissor
        // test would clip the blit.
        glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
    }
    return _texture;
}

// Reads the drawing framebuffer directly, so a multisampled picture is resolved on the way without
// touching the texture. The target must itself be single-sampled and, when resolving, have the
// same colour format; otherwise GL raises an error and copies nothing.
void SceneTarget::CopyTo(GLuint target) {
    glBindFramebuffer(GL_READ_FRAMEBUFFER, _framebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, target);
    glBlitFramebuffer(0, 0, _width, _height, 0, 0, _width, _height, GL_COLOR_BUFFER_BIT, GL_NEAREST);
}

} // namespace Engine
