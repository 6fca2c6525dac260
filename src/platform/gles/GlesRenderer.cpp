#include "platform/gles/GlesRenderer.hpp"

#include <algorithm>
#include <cmath>

#include "platform/gles/GpuMeshCache.hpp"
#include "platform/gles/GpuTextureCache.hpp"
#include "platform/gles/ShaderProgram.hpp"
#include "platform/gles/Shaders.hpp"
#include "platform/gles/UiPass.hpp"
#include "platform/gles/WorldPass.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/RenderWorld.hpp"

namespace Engine {

struct GlesRenderer::Programs {
    ShaderProgram Sky;
    ShaderProgram Composite;
};

namespace {

// The sky's lower colour: the camera's background pulled toward its own square, a deeper shade of the
// same hue, so every environment gets a soft gradient from one colour.
Color SkyBottom(const Color& top) {
    const auto deepen = [](float c) { return c + (c * c - c) * 0.6f; };
    return {deepen(top.R), deepen(top.G), deepen(top.B), 1.0f};
}

} // namespace

GlesRenderer::GlesRenderer() = default;

GlesRenderer::~GlesRenderer() {
    ReleaseTargets();
    glDeleteVertexArrays(1, &_screenArray);
    glDeleteBuffers(1, &_screenBuffer);
}

std::unique_ptr<GlesRenderer> GlesRenderer::Create(const std::string& fontFolder, std::string& error) {
    std::unique_ptr<GlesRenderer> renderer(new GlesRenderer());
    if (!renderer->Build(fontFolder, error))
        return nullptr;
    return renderer;
}

bool GlesRenderer::Build(const std::string& fontFolder, std::string& error) {
    _textures = std::make_unique<GpuTextureCache>();
    _meshes = std::make_unique<GpuMeshCache>();
    _world = std::make_unique<WorldPass>();
    _ui = std::make_unique<UiPass>();
    _programs = std::make_unique<Programs>();
    if (!_world->Build(error) || !_ui->Build(fontFolder, error) ||
        !_programs->Sky.Build("sky", Shaders::ScreenVertex, Shaders::SkyFragment, error) ||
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
    _samples = std::min(4, static_cast<int>(maxSamples));
    return true;
}

float GlesRenderer::AberrationStrength(Runtime& runtime) {
    RenderWorld* world = runtime.FindService<RenderWorld>();
    if (world == nullptr)
        return 0.0f;
    float strength = 0.0f;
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

void GlesRenderer::ReleaseTargets() {
    glDeleteFramebuffers(1, &_msFramebuffer);
    glDeleteRenderbuffers(1, &_msColor);
    glDeleteRenderbuffers(1, &_msDepth);
    glDeleteFramebuffers(1, &_resolveFramebuffer);
    glDeleteTextures(1, &_resolveTexture);
    _msFramebuffer = _msColor = _msDepth = _resolveFramebuffer = _resolveTexture = 0;
    _targetWidth = _targetHeight = 0;
}

void GlesRenderer::EnsureTargets(int width, int height) {
    if (width == _targetWidth && height == _targetHeight)
        return;
    ReleaseTargets();
    _targetWidth = width;
    _targetHeight = height;
    glGenRenderbuffers(1, &_msColor);
    glBindRenderbuffer(GL_RENDERBUFFER, _msColor);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_RGBA8, width, height);
    glGenRenderbuffers(1, &_msDepth);
    glBindRenderbuffer(GL_RENDERBUFFER, _msDepth);
    glRenderbufferStorageMultisample(GL_RENDERBUFFER, _samples, GL_DEPTH_COMPONENT24, width, height);
    glGenFramebuffers(1, &_msFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _msFramebuffer);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_RENDERBUFFER, _msColor);
    glFramebufferRenderbuffer(GL_FRAMEBUFFER, GL_DEPTH_ATTACHMENT, GL_RENDERBUFFER, _msDepth);

    glGenTextures(1, &_resolveTexture);
    glBindTexture(GL_TEXTURE_2D, _resolveTexture);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, width, height, 0, GL_RGBA, GL_UNSIGNED_BYTE, nullptr);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    glGenFramebuffers(1, &_resolveFramebuffer);
    glBindFramebuffer(GL_FRAMEBUFFER, _resolveFramebuffer);
    glFramebufferTexture2D(GL_FRAMEBUFFER, GL_COLOR_ATTACHMENT0, GL_TEXTURE_2D, _resolveTexture, 0);
}

void GlesRenderer::DrawScreenQuad() {
    glBindVertexArray(_screenArray);
    glDrawArrays(GL_TRIANGLES, 0, 6);
    glBindVertexArray(0);
    ++_stats.DrawCalls;
}

void GlesRenderer::DrawSky(const Color& top) {
    const Color bottom = SkyBottom(top);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _programs->Sky.Use();
    glUniform3f(_programs->Sky.Uniform("uTop"), top.R, top.G, top.B);
    glUniform3f(_programs->Sky.Uniform("uBottom"), bottom.R, bottom.G, bottom.B);
    DrawScreenQuad();
}

void GlesRenderer::Render(Runtime& runtime, GLuint framebuffer, int width, int height) {
    _stats = RenderStats{};
    _textures->BeginFrame(_stats);
    _meshes->BeginFrame();
    width = std::max(width, 1);
    height = std::max(height, 1);
    EnsureTargets(width, height);

    glBindFramebuffer(GL_FRAMEBUFFER, _msFramebuffer);
    glViewport(0, 0, width, height);
    glDepthMask(GL_TRUE);
    glClearColor(0, 0, 0, 1);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    Camera* camera = runtime.Service<RenderWorld>().GetMainCamera();
    DrawSky(camera != nullptr ? camera->BackgroundColor : Camera().BackgroundColor);
    if (camera != nullptr) {
        const ViewMatrices view =
            WorldPass::MatricesFor(*camera, static_cast<float>(width) / static_cast<float>(height));
        _world->Draw(runtime, view, *_textures, *_meshes, _stats);
    }

    glBindFramebuffer(GL_READ_FRAMEBUFFER, _msFramebuffer);
    glBindFramebuffer(GL_DRAW_FRAMEBUFFER, _resolveFramebuffer);
    glBlitFramebuffer(0, 0, width, height, 0, 0, width, height, GL_COLOR_BUFFER_BIT, GL_NEAREST);

    glBindFramebuffer(GL_FRAMEBUFFER, framebuffer);
    glViewport(0, 0, width, height);
    glDisable(GL_DEPTH_TEST);
    glDisable(GL_BLEND);
    _programs->Composite.Use();
    glActiveTexture(GL_TEXTURE0);
    glBindTexture(GL_TEXTURE_2D, _resolveTexture);
    glUniform1i(_programs->Composite.Uniform("uScene"), 0);
    glUniform1f(_programs->Composite.Uniform("uAberration"), AberrationStrength(runtime));
    DrawScreenQuad();

    // Canvases lay out on the frontend's screen; a picture of another size of the same shape (a
    // screenshot) is the same layout scaled.
    _ui->Draw(runtime,
              {static_cast<float>(runtime.ScreenWidth()), static_cast<float>(runtime.ScreenHeight())},
              *_textures, _stats);
}

} // namespace Engine
