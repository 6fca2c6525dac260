// An OpenGL ES 3 context with no window and no display server (Mesa's surfaceless EGL platform), drawing
// into a framebuffer object of a chosen size, for screenshots, render tests and benchmarks.
#pragma once

#include <memory>
#include <string>

#include "platform/gles/FrameImage.hpp"
#include "platform/gles/GlesApi.hpp"

namespace Engine {

class HeadlessGlContext {
public:
    // None, with the reason, where no EGL device or no GL ES 3 context can be had; never crashes.
    static std::unique_ptr<HeadlessGlContext> Create(int width, int height, std::string& error);
    ~HeadlessGlContext();
    HeadlessGlContext(const HeadlessGlContext&) = delete;
    HeadlessGlContext& operator=(const HeadlessGlContext&) = delete;

    // The target framebuffer and its size in pixels.
    GLuint Framebuffer() const { return _framebuffer; }
    int Width() const { return _width; }
    int Height() const { return _height; }
    // A new target size; the old picture is dropped.
    void Resize(int width, int height);
    // Waits for the GPU and reads the whole target back.
    FrameImage Capture() const;

private:
    HeadlessGlContext() = default;
    void CreateTarget();
    void ReleaseTarget();

    void* _display = nullptr;
    void* _context = nullptr;
    GLuint _framebuffer = 0;
    GLuint _color = 0;
    GLuint _depth = 0;
    int _width = 0;
    int _height = 0;
};

} // namespace Engine
