// Draws a runtime's frame with OpenGL ES 3.0: the main camera's view (sky, lit meshes, shadows, sprites,
// particles, lines) with chromatic aberration when a volume asks for it, then the canvases on top, over
// the whole target, whatever its shape: the cameras decide how much of the world a shape shows.
#pragma once

#include <memory>
#include <string>
#include <string_view>

#include "platform/Math.hpp"
#include "platform/gles/GlesApi.hpp"
#include "platform/gles/RenderStats.hpp"

namespace Engine {

class GpuMeshCache;
class GpuTextureCache;
class Runtime;
class SceneTarget;
class UiPass;
class WorldPass;

class GlesRenderer {
public:
    struct Settings {
        // Samples per pixel for the world (0, 2 or 4; the driver's most at most). Below zero the renderer
        // decides by renderer and size (ChooseSamples); the environment's PELLO_MSAA=0|2|4 then overrides.
        int Samples = -1;
        // The folder of the text's faces (the game ships them in its assets).
        std::string FontFolder;
    };

    // Needs a current GL ES 3 context; none (with the reason) when a program does not build or the font
    // cannot be read. fontFolder holds the text's faces (the game ships them in its assets).
    static std::unique_ptr<GlesRenderer> Create(const std::string& fontFolder, std::string& error);
    static std::unique_ptr<GlesRenderer> Create(const Settings& settings, std::string& error);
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

    // Samples per pixel for a picture of that many pixels: none on a software rasteriser (its name in
    // GL_RENDERER), 2 above about 1.5 M pixels, else 4; requested (0, 2, 4) instead when not negative;
    // never more than the driver offers.
    static int ChooseSamples(std::string_view rendererName, long pixels, int requested, int maxSamples);
    // The count the last frame was drawn with.
    int Samples() const { return _samples; }

private:
    GlesRenderer();
    bool Build(const std::string& fontFolder, std::string& error);
    // Whether the world can be drawn straight into the target: it has a depth buffer of its own.
    struct TargetFormat {
        bool Depth = false, Alpha = false;
    };
    static TargetFormat QueryTarget(GLuint framebuffer);
    // Resolves the scene picture, then draws it (with the effect) over the whole of the target.
    void Composite(float aberration, GLuint framebuffer, int width, int height);
    void DrawScreenQuad();

    std::unique_ptr<GpuTextureCache> _textures;
    std::unique_ptr<GpuMeshCache> _meshes;
    std::unique_ptr<WorldPass> _world;
    std::unique_ptr<UiPass> _ui;
    struct Programs;
    std::unique_ptr<Programs> _programs;
    RenderStats _stats;
    // Where the world is drawn when not straight into the target: multisampled, for a post effect, or for
    // a target without depth.
    std::unique_ptr<SceneTarget> _scene;
    GLuint _screenArray = 0, _screenBuffer = 0;
    std::string _rendererName;
    int _requestedSamples = -1, _maxSamples = 0, _samples = 0;
    // Whether a copy of the world picture into the last target works (found on its first frame).
    GLuint _copiedTarget = ~0u;
    bool _copyChecked = false, _copyWorks = false;
};

} // namespace Engine
