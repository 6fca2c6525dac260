#include "platform/gles/GlesRenderer.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>

#include "platform/Log.hpp"
#include "platform/gles/GpuMeshCache.hpp"
#include "platform/gles/GpuTextureCache.hpp"
#include "platform/gles/SceneTarget.hpp"
#include "platform/gles/ShaderProgram.hpp"
#include "platform/gles/Shaders.hpp"
#include "platform/gles/UiPass.hpp"
#include "platform/gles/WorldPass.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/RenderWorld.hpp"

namespace Engine {

struct GlesRenderer::Programs {
    ShaderProgram Composite;
};

namespace {

constexpr std::array<std::string_view, 3> SoftwareRasterisers = {"llvmpipe", "softpipe", "SwiftShader"};
// Above this many pixels (a 1080x1400 picture and up) four samples cost more than the edges gain.
constexpr long ManyPixels = 1'500'000;

// PELLO_MSAA=0|2|4 when set and valid; -1 otherwise.
int SamplesFromEnvironment() {
    const char* text = std::getenv("PELLO_MSAA");
    if (text == nullptr)
        return -1;
    const std::string_view value(text);
    if (value == "0" || value == "2" || value == "4")
        return value[0] - '0';
    Log::Warning("[Render] PELLO_MSAA must be 0, 2 or 4, not '" + std::string(value) +
                 "'; choosing by renderer and size");
    return -1;
}

} // namespace

GlesRenderer::GlesRenderer() = default;

GlesRenderer::~GlesRenderer() {
    _scene.reset();
    glDeleteVertexArrays(1, &_screenArray);
    glDeleteBuffers(1, &_screenBuffer);
}

std::unique_ptr<GlesRenderer> GlesRenderer::Create(const std::string& fontFolder, std::string& error) {
    Settings settings;
    settings.FontFolder = fontFolder;
    return Create(settings, error);
}

std::unique_ptr<GlesRenderer> GlesRenderer::Create(const Settings& settings, std::string& error) {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    renderer->_requestedSamples = settings.Samples >= 0 ? settings.Samples : SamplesFromEnvironment();
    if (!renderer->Build(settings.FontFolder, error))
        return nullptr;
    return renderer;
}

int GlesRenderer::ChooseSamples(std::string_view rendererName, long pixels, int requested, int maxSamples) {
    int samples = requested;
    if (samples < 0) {
        const bool software =
            std::any_of(SoftwareRasterisers.begin(), SoftwareRasterisers.end(), [&](std::string_view name) {
                return rendererName.find(name) != std::string_view::npos;
            });
        samples = software ? 0 : pixels > ManyPixels ? 2 : 4;
    }
    return std::clamp(samples, 0, std::max(maxSamples, 0));
}

bool GlesRenderer::Build(const std::string& fontFolder, std::string& error) {
    _textures = std::make_unique<GpuTextureCache>();
    _meshes = std::make_unique<GpuMeshCache>();
    _world = std::make_unique<WorldPass>();
    _ui = std::make_unique<UiPass>();
    _programs = std::make_unique<Programs>();
    _scene = std::make_unique<SceneTarget>();
    if (!_world->Build(error) || !_ui->Build(fontFolder, error) ||
        !_programs->Composite.Build("composite", Shaders::ScreenVertex, Shaders::CompositeFragment, error))
        return false;
    // Two triangles over the whole viewport: position xy then uv.
    const float quad[] = {-1, -1, 0, 0, 1, -1, 1, 0, 1, 1, 1, 1, -1, -1, 0, 0, 1, 1, 1, 1, -1, 1, 0, 1};
    glGenVertexArrays(1, &_screenArray);
    glGenBuffers(1, &_screenBuffer);
    glBindVertexArray(_screenArray);
    glBindBuffer(GL_ARRAY_BUFFER, _screenBuffer);
    glBufferData(GL_ARRAY_BUFFER, sizeof(quad), quad, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float), nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 2, GL_FLOAT, GL_FALSE, 4 * sizeof(float),
                          reinterpret_cast<const void*>(2 * sizeof(float)));
    glBindVertexArray(0);
    GLint maxSamples = 0;
    glGetIntegerv(GL_MAX_SAMPLES, &maxSamples);
    _maxSamples = static_cast<int>(maxSamples);
    const auto* name = reinterpret_cast<const char*>(glGetString(GL_RENDERER));
    _rendererName = name != nullptr ? name : "";
    return true;
}

float GlesRenderer::AberrationStrength(Runtime& runtime) {
    RenderWorld* world = runtime.FindService<RenderWorld>();
    if (world == nullptr)
        return 0.0f;
    float strength = 0.0f;
    // The strongest global volume wins; they are not added up. Intensity 0.8 at weight 0.5 and
    // intensity 0.3 at weight 1 give 0.4.
    world->ForEachVolume([&](const PostProcessVolume& volume) {
        if (!volume.IsGlobal || !volume.IsActiveAndEnabled())
            return;
        const auto* aberration = volume.GetProfile().TryGetSettings<ChromaticAberration>();
        if (aberration != nullptr && aberration->Enabled)
            strength = std::max(strength, std::clamp(aberration->Intensity, 0.0f, 1.0f) *
                                              std::clamp(volume.Weight, 0.0f, 1.0f));
    });
    return strength;
}

GlesRenderer::TargetFormat GlesRenderer::QueryTarget(GLuint framebuffer) {
    // Asked every frame (state queries, no round trip to the GPU): a frontend may rebuild its target.
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    GLint depth = 0, alpha = 0;
    if (framebuffer == 0) {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH, GL_FRAMEBUFFER_ATTACHMENT_DEPTH_SIZE,
                                              &depth);
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_BACK, GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE,
                                              &alpha);
    } else {
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &depth);
        GLint colour = 0;
        glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                              GL_FRAMEBUFFER_ATTACHMENT_OBJECT_TYPE, &colour);
        if (colour != 0)
            glGetFramebufferAttachmentParameteriv(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0,
                                                  GL_FRAMEBUFFER_ATTACHMENT_ALPHA_SIZE, &alpha);
    }
    return {depth != 0, alpha != 0};
}

// Draws with whatever program, viewport and framebuffer are current, so the caller sets those
// first.
void GlesRenderer::DrawScreenQuad() {
    glBindVertexArray(_screenArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    ++_stats.DrawCalls;
}

void GlesRenderer::Composite(float aberration, GLuint framebuffer, int width, int height) {
    // The resolve binds its own framebuffers, so the target is bound after it: drawn the other way round
    // the quad would land in the resolve framebuffer, reading the texture it writes.
    const GLuint scene = _scene->ResolvedTexture();
    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _programs->Composite.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, scene);
    glUniform1i(_programs->Composite.Uniform("uScene"), 0);
    glUniform1f(_programs->Composite.Uniform("uAberration"), aberration);
    DrawScreenQuad();
    // The next frame draws into this texture again; it must not stay where a program can sample it.
    glBindTexture(GL_TEXTURE_2D, 0);
}

void GlesRenderer::Render(Runtime& runtime, GLuint framebuffer, int width, int height) {
    _stats = RenderStats{};
    _textures->BeginFrame(_stats);
    _meshes->BeginFrame();
    width = std::max(width, 1);
    height = std::max(height, 1);
    _samples =
        ChooseSamples(_rendererName, static_cast<long>(width) * height, _requestedSamples, _maxSamples);
    const float aberration = AberrationStrength(runtime);
    // Without samples to resolve or an effect to apply, the world goes straight into the target.
    const TargetFormat target = QueryTarget(framebuffer);
    const bool direct = _samples == 0 && aberration <= 0.0f && target.Depth;
    if (framebuffer != _copiedTarget) {
        _copiedTarget = framebuffer;
        _copyChecked = false;
    }
    // The picture takes the target's colour format, so a multisampled copy into it is allowed (a page's
    // canvas without alpha refuses a copy from a picture with it).
    if (!direct)
        _scene->Ensure(width, height, _samples, target.Alpha);

    glBindFramebuffer(GL_FRAMEBUFFER, direct ? framebuffer : _scene->Framebuffer());
    glViewport(0, 0, width, height);
    Camera* camera = runtime.Service<RenderWorld>().GetMainCamera();
    _world->Draw(runtime, camera, static_cast<float>(width) / static_cast<float>(height), *_textures,
                 *_meshes, _stats);

    if (!direct) {
        bool copied = false;
        if (aberration <= 0.0f && (!_copyChecked || _copyWorks)) {
            // A multisampled copy needs the target's exact colour format; the first frame finds out.
            if (!_copyChecked)
                while (glGetError() != GL_NO_ERROR) {
                }
            _scene->CopyTo(framebuffer);
            if (!_copyChecked) {
                _copyChecked = true;
                _copyWorks = glGetError() == GL_NO_ERROR;
            }
            copied = _copyWorks;
        }
        if (copied) {
            glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
            glViewport(0, 0, width, height);
        } else {
            Composite(aberration, framebuffer, width, height);
        }
    }

    // Canvases lay out on the frontend's screen; a picture of another size of the same shape (a
    // screenshot) is the same layout scaled.
    _ui->Draw(runtime,
              {static_cast<float>(runtime.ScreenWidth()), static_cast<float>(runtime.ScreenHeight())},
              *_textures, _stats);
}

} // namespace Engine
