#include "platform/gles/WorldPass.hpp"

#include <algorithm>
#include <glm/gtc/matrix_transform.hpp>
#include <glm/gtc/type_ptr.hpp>

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/gles/GpuMeshCache.hpp"
#include "platform/gles/GpuTextureCache.hpp"
#include "platform/gles/Shaders.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleLook.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/SpriteRenderer.hpp"

namespace Engine {

namespace {

enum BatchMode { Textured = 0, SoftDisc = 1, Shadow = 2, ConfettiPiece = 3, SparkGlow = 4 };

// Outline purple, so shadows tint the ground instead of greying it.
const Vector3 ShadowTint{0.24f, 0.17f, 0.29f};

Vector4 ToVector(const Color& color) {
    return {color.R, color.G, color.B, color.A};
}

struct SceneLight {
    Vector3 Direction;
    Vector3 Color;
};

SceneLight FindLight(RenderWorld& world) {
    const Light* sun = nullptr;
    world.ForEachLight([&](const Light& light) {
        if (sun == nullptr && light.Type == LightType::Directional)
            sun = &light;
    });
    if (sun != nullptr) {
        const float strength = sun->Intensity * 0.5f;
        return {glm::normalize(sun->GetDirection()),
                Vector3(sun->LightColor.R, sun->LightColor.G, sun->LightColor.B) * strength};
    }
    // With no light in the scene the picture still gets the warm key light from the upper left.
    return {glm::normalize(Vector3(0.5f, -0.8f, 0.35f)), Vector3(1.0f, 0.95f, 0.86f) * 0.5f};
}

} // namespace

bool WorldPass::Build(std::string& error) {
    return _mesh.Build("mesh", Shaders::MeshVertex, Shaders::MeshFragment, error) &&
           _batchProgram.Build("world quads", Shaders::BatchVertex, Shaders::BatchFragment, error);
}

ViewMatrices WorldPass::MatricesFor(const Camera& camera, float aspect) {
    ViewMatrices matrices;
    const Transform& transform = camera.GetTransform();
    const Quaternion rotation = transform.GetRotation();
    matrices.Position = transform.GetPosition();
    matrices.Right = rotation * Vector3(1, 0, 0);
    matrices.Up = rotation * Vector3(0, 1, 0);
    matrices.View = glm::inverse(glm::translate(Matrix4(1.0f), matrices.Position) * glm::mat4_cast(rotation));
    const float nearPlane = std::max(camera.NearClipPlane, 0.001f);
    const float farPlane = std::max(camera.FarClipPlane, nearPlane + 0.001f);
    if (camera.Orthographic) {
        const float h = camera.EffectiveOrthographicSize(aspect);
        matrices.Projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        matrices.Projection = glm::perspectiveLH_NO(glm::radians(camera.EffectiveFieldOfView(aspect)), aspect,
                                                    nearPlane, farPlane);
    }
    matrices.ViewProjection = matrices.Projection * matrices.View;
    return matrices;
}

void WorldPass::Draw(Runtime& runtime, const ViewMatrices& view, GpuTextureCache& textures,
                     GpuMeshCache& meshes, RenderStats& stats) {
    glEnable(GL_DEPTH_TEST);
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    glDepthMask(GL_TRUE);
    CollectMeshes(runtime, view);
    DrawMeshes(runtime, view, textures, meshes, stats, false);

    glDepthMask(GL_FALSE);
    _batchProgram.Use();
    glUniformMatrix4fv(_batchProgram.Uniform("uViewProjection"), 1, GL_FALSE,
                       glm::value_ptr(view.ViewProjection));
    glUniform1i(_batchProgram.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    textures.Bind(nullptr);
    DrawShadows(runtime, stats);
    DrawMeshes(runtime, view, textures, meshes, stats, true);

    _batchProgram.Use();
    DrawSprites(runtime, view, textures, stats);
    textures.Bind(nullptr);
    DrawParticles(runtime, view, stats);
    DrawLines(runtime, view, stats);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

void WorldPass::CollectMeshes(Runtime& runtime, const ViewMatrices& view) {
    _opaqueMeshes.clear();
    _transparentMeshes.clear();
    runtime.Service<RenderWorld>().ForEachRenderer([&](Renderer& renderer) {
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(&renderer);
        if (meshRenderer == nullptr || !meshRenderer->IsVisible() || meshRenderer->GetMesh() == nullptr)
            return;
        Material* look = meshRenderer->GetRenderMaterial(0);
        const bool seeThrough = look != nullptr && look->GetColor().A < 0.999f;
        if (!seeThrough) {
            _opaqueMeshes.push_back({meshRenderer, look, 0.0f});
            return;
        }
        const Vector3 centre = meshRenderer->GetWorldBounds().Center();
        _transparentMeshes.push_back({meshRenderer, look, glm::length(centre - view.Position)});
    });
}

void WorldPass::DrawMeshes(Runtime& runtime, const ViewMatrices& view, GpuTextureCache& textures,
                           GpuMeshCache& meshes, RenderStats& stats, bool transparent) {
    using Item = MeshItem;
    std::vector<Item>& items = transparent ? _transparentMeshes : _opaqueMeshes;
    if (items.empty())
        return;
    if (transparent)
        std::sort(items.begin(), items.end(),
                  [](const Item& a, const Item& b) { return a.Distance > b.Distance; });

    RenderWorld& world = runtime.Service<RenderWorld>();
    _mesh.Use();
    const SceneLight light = FindLight(world);
    glUniformMatrix4fv(_mesh.Uniform("uViewProjection"), 1, GL_FALSE, glm::value_ptr(view.ViewProjection));
    glUniform3fv(_mesh.Uniform("uLightDirection"), 1, glm::value_ptr(light.Direction));
    glUniform3fv(_mesh.Uniform("uLightColor"), 1, glm::value_ptr(light.Color));
    glUniform3f(_mesh.Uniform("uSkyAmbient"), 0.63f, 0.63f, 0.70f);
    glUniform3f(_mesh.Uniform("uGroundAmbient"), 0.60f, 0.52f, 0.50f);
    glUniform1i(_mesh.Uniform("uTexture"), 0);
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : items) {
        const int indexCount = meshes.Bind(*item.Renderer->GetMesh());
        if (indexCount == 0)
            continue;
        const Matrix4 model = item.Renderer->GetTransform().GetLocalToWorldMatrix();
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        glUniformMatrix4fv(_mesh.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
        glUniformMatrix3fv(_mesh.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normalMatrix));
        DrawSurface(item.Look, indexCount, textures, stats);
        // The mesh has one submesh, so every further slot draws it again over the slots before it: a
        // paint layer over a skin. Depth writes stay off for them, so an overlay's clear texels change
        // nothing, and the equal-or-less test lets each lie exactly on the surface drawn first.
        const int slots = item.Renderer->GetMaterialCount();
        if (slots > 1 && !transparent)
            glDepthMask(GL_FALSE);
        for (int slot = 1; slot < slots; ++slot)
            if (const Material* overlay = item.Renderer->GetRenderMaterial(slot))
                DrawSurface(overlay, indexCount, textures, stats);
        if (slots > 1 && !transparent)
            glDepthMask(GL_TRUE);
    }
    glBindVertexArray(0);
}

void WorldPass::DrawSurface(const Material* look, int indexCount, GpuTextureCache& textures,
                            RenderStats& stats) {
    const Color color = look != nullptr ? look->GetColor() : Color{};
    glUniform4f(_mesh.Uniform("uColor"), color.R, color.G, color.B, color.A);
    textures.Bind(look != nullptr ? look->GetMainTexture() : nullptr);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.DrawCalls;
}

void WorldPass::DrawShadows(Runtime& runtime, RenderStats& stats) {
    BlobShadowList* list = runtime.FindService<BlobShadowList>();
    if (list == nullptr)
        return;
    for (BlobShadow* shadow : list->GetShadows()) {
        if (!shadow->IsActiveAndEnabled())
            continue;
        const float radius = shadow->EffectiveRadius();
        const float opacity = shadow->EffectiveOpacity();
        if (radius <= 0.0f || opacity <= 0.0f)
            continue;
        // Just above the ground, so the disc wins the depth test against the surface it lies on.
        const Vector3 centre = shadow->GroundPoint() + Vector3(0, 0.01f, 0);
        const Vector4 tint(ShadowTint, opacity);
        _batch.AddQuad({centre + Vector3(-radius, 0, -radius), {0, 0}, tint},
                       {centre + Vector3(radius, 0, -radius), {1, 0}, tint},
                       {centre + Vector3(radius, 0, radius), {1, 1}, tint},
                       {centre + Vector3(-radius, 0, radius), {0, 1}, tint});
    }
    Flush(Shadow, stats);
}

void WorldPass::DrawSprites(Runtime& runtime, const ViewMatrices& view, GpuTextureCache& textures,
                            RenderStats& stats) {
    using Item = SpriteItem;
    std::vector<Item>& items = _spriteItems;
    items.clear();
    runtime.Service<RenderWorld>().ForEachRenderer([&](Renderer& renderer) {
        auto* sprite = dynamic_cast<SpriteRenderer*>(&renderer);
        if (sprite != nullptr && sprite->IsVisible() && sprite->GetSprite() != nullptr &&
            sprite->GetSprite()->GetTexture() != nullptr && sprite->GetColor().A > 0.0f)
            items.push_back({sprite, glm::length(sprite->GetTransform().GetPosition() - view.Position)});
    });
    std::stable_sort(items.begin(), items.end(), [](const Item& a, const Item& b) {
        if (a.Renderer->SortingOrder != b.Renderer->SortingOrder)
            return a.Renderer->SortingOrder < b.Renderer->SortingOrder;
        return a.Distance > b.Distance;
    });
    const Texture* bound = nullptr;
    for (const Item& item : items) {
        const Sprite& sprite = *item.Renderer->GetSprite();
        const Texture* texture = sprite.GetTexture();
        if (texture != bound) {
            Flush(Textured, stats);
            glActiveTexture(GL_TEXTURE0);
            textures.Bind(texture);
            bound = texture;
        }
        const PixelRect rect = sprite.GetRect();
        const float tw = static_cast<float>(texture->GetWidth());
        const float th = static_cast<float>(texture->GetHeight());
        float u0 = rect.X / tw, u1 = (rect.X + rect.Width) / tw;
        float v0 = rect.Y / th, v1 = (rect.Y + rect.Height) / th;
        if (item.Renderer->FlipX)
            std::swap(u0, u1);
        if (item.Renderer->FlipY)
            std::swap(v0, v1);
        const Vector2 size = sprite.GetWorldSize();
        const Vector2 low = -sprite.GetPivot() * size;
        const Vector2 high = low + size;
        const Matrix4 model = item.Renderer->GetTransform().GetLocalToWorldMatrix();
        const auto corner = [&](float x, float y) { return Vector3(model * Vector4(x, y, 0.0f, 1.0f)); };
        const Vector4 tint = ToVector(item.Renderer->GetColor());
        _batch.AddQuad({corner(low.x, low.y), {u0, v0}, tint}, {corner(high.x, low.y), {u1, v0}, tint},
                       {corner(high.x, high.y), {u1, v1}, tint}, {corner(low.x, high.y), {u0, v1}, tint});
    }
    Flush(Textured, stats);
}

void WorldPass::DrawParticles(Runtime& runtime, const ViewMatrices& view, RenderStats& stats) {
    runtime.Service<RenderWorld>().ForEachParticleSystem([&](ParticleSystem& particleSystem) {
        ParticleSystem* system = &particleSystem;
        if (!system->IsActiveAndEnabled() || system->GetParticleCount() == 0)
            return;
        const ParticleLook* look = system->GetGameObject().GetComponent<ParticleLook>();
        const auto shape =
            look != nullptr && look->IsActiveAndEnabled() ? look->Shape : ParticleLook::ParticleShape::Disc;
        const bool confetti = shape == ParticleLook::ParticleShape::Confetti;
        int index = 0;
        for (const Particle& particle : system->GetParticles()) {
            ++index;
            // Each particle fades out over the last quarter of its life instead of vanishing.
            const float left =
                particle.Lifetime > 0.0f ? (particle.Lifetime - particle.Age) / particle.Lifetime : 0.0f;
            Vector4 tint = ToVector(particle.Tint);
            tint.w *= std::clamp(left * 4.0f, 0.0f, 1.0f);
            if (tint.w <= 0.0f)
                continue;
            Vector3 right = view.Right * (particle.Size * 0.5f);
            Vector3 up = view.Up * (particle.Size * 0.5f);
            if (confetti) {
                // A paper piece turns in the view plane and flutters (its height flips through zero) at a
                // phase of its own, so a burst never moves in step.
                const float phase = static_cast<float>(index) * 2.399963f;
                const float turn = phase + particle.Age * look->SpinRate * 6.2831853f;
                const float flutter = 0.35f + 0.65f * std::abs(std::cos(turn * 0.7f + phase));
                const Vector3 r0 = right, u0 = up;
                right = r0 * std::cos(turn) + u0 * std::sin(turn);
                up = (u0 * std::cos(turn) - r0 * std::sin(turn)) * flutter;
                // Pieces shade a little as they turn away from the light.
                const float shade = 0.85f + 0.15f * flutter;
                tint = {tint.x * shade, tint.y * shade, tint.z * shade, tint.w};
            }
            const Vector3& p = particle.Position;
            _batch.AddQuad({p - right - up, {0, 0}, tint}, {p + right - up, {1, 0}, tint},
                           {p + right + up, {1, 1}, tint}, {p - right + up, {0, 1}, tint});
        }
        if (shape == ParticleLook::ParticleShape::Spark) {
            // Sparks add light: overlapping ones burn brighter instead of covering each other.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            Flush(SparkGlow, stats);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            Flush(confetti ? ConfettiPiece : SoftDisc, stats);
        }
    });
}

void WorldPass::DrawLines(Runtime& runtime, const ViewMatrices& view, RenderStats& stats) {
    runtime.Service<RenderWorld>().ForEachRenderer([&](Renderer& renderer) {
        auto* line = dynamic_cast<LineRenderer*>(&renderer);
        if (line == nullptr || !line->IsVisible() || line->GetPositionCount() < 2)
            return;
        const int count = line->GetPositionCount();
        std::vector<Vector3>& points = _linePoints;
        points.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            points[static_cast<size_t>(i)] = line->GetWorldPosition(i);
        const auto sideAt = [&](int i) {
            const Vector3 previous = points[static_cast<size_t>(std::max(i - 1, 0))];
            const Vector3 next = points[static_cast<size_t>(std::min(i + 1, count - 1))];
            Vector3 tangent = next - previous;
            Vector3 toCamera = view.Position - points[static_cast<size_t>(i)];
            Vector3 side = glm::cross(tangent, toCamera);
            const float length = glm::length(side);
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);
            const float width =
                (line->StartWidth + (line->EndWidth - line->StartWidth) * t) * line->WidthMultiplier;
            return length > 1e-6f ? side / length * (width * 0.5f) : Vector3(0);
        };
        const auto colorAt = [&](int i) {
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);
            const Color& a = line->StartColor;
            const Color& b = line->EndColor;
            return Vector4(a.R + (b.R - a.R) * t, a.G + (b.G - a.G) * t, a.B + (b.B - a.B) * t,
                           a.A + (b.A - a.A) * t);
        };
        for (int i = 0; i + 1 < count; ++i) {
            const Vector3 sa = sideAt(i), sb = sideAt(i + 1);
            const Vector3& a = points[static_cast<size_t>(i)];
            const Vector3& b = points[static_cast<size_t>(i + 1)];
            const Vector4 ca = colorAt(i), cb = colorAt(i + 1);
            _batch.AddQuad({a - sa, {0, 0}, ca}, {b - sb, {1, 0}, cb}, {b + sb, {1, 1}, cb},
                           {a + sa, {0, 1}, ca});
        }
    });
    Flush(Textured, stats);
}

void WorldPass::Flush(int mode, RenderStats& stats) {
    if (_batch.Empty())
        return;
    glUniform1i(_batchProgram.Uniform("uMode"), mode);
    if (_batch.Flush())
        ++stats.DrawCalls;
}

} // namespace Engine
