// Draws a runtime's frame with OpenGL ES 3.0: the main camera's view (sky, lit meshes, shadows, sprites,
// particles, lines) with chromatic aberration when a volume asks for it, then the canvases on top, over
// the whole target, whatever its shape: the cameras decide how much of the world a shape shows.
#pragma once

#include <memory>
#include <string>

#include "platform/Math.hpp"
#include "platform/gles/GlesApi.hpp"
#include "platform/gles/RenderStats.hpp"

namespace Engine {

class GpuMeshCache;
class GpuTextureCache;
class Runtime;
class UiPass;
class WorldPass;

class GlesRenderer {
public:
    // Needs a current GL ES 3 context; none (with the reason) when a program does not build or the font
    // cannot be read. fontFolder holds the text's faces (the game ships them in its assets).
    static std::unique_ptr<GlesRenderer> Create(const std::string& fontFolder, std::string& error);
    ~GlesRenderer();
    GlesRenderer(const GlesRenderer&) = delete;
    GlesRenderer& operator=(const GlesRenderer&) = delete;

    // One frame into the whole framebuffer (0: the window's) of the given size in pixels. The screen size
    // stays its frontend's: the canvases are laid out on that screen and scaled onto the target, which
    // has the screen's shape (a frontend's drawable, or a picture of it at another size).
    void Render(Runtime& runtime, GLuint framebuffer, int width, int height);
    const RenderStats& LastFrame() const { return _stats; }

    // Chromatic aberration strength the enabled global volumes ask for (0: the effect is off).
    static float AberrationStrength(Runtime& runtime);

private:
    GlesRenderer();
    bool Build(const std::string& fontFolder, std::string& error);
    void EnsureTargets(int width, int height);
    void ReleaseTargets();
    void DrawSky(const Color& top);
    void DrawScreenQuad();

    std::unique_ptr<GpuTextureCache> _textures;
    std::unique_ptr<GpuMeshCache> _meshes;
    std::unique_ptr<WorldPass> _world;
    std::unique_ptr<UiPass> _ui;
    struct Programs;
    std::unique_ptr<Programs> _programs;
    RenderStats _stats;
    // The world is drawn multisampled, then resolved into a texture the final pass reads.
    GLuint _msFramebuffer = 0, _msColor = 0, _msDepth = 0;
    GLuint _resolveFramebuffer = 0, _resolveTexture = 0;
    GLuint _screenArray = 0, _screenBuffer = 0;
    int _targetWidth = 0, _targetHeight = 0;
    int _samples = 0;
};

} // namespace Engine
