/*
 * Draws the game's scene into the bound framebuffer: opaque meshes, the sky in the pixels they
 * leave, then ground shadows, see-through meshes, sprites, particles and lines with depth writes
 * off. Draw gathers the visible meshes once into two lists, and DrawMeshes runs through one list
 * on either side of the sky. Shadows, sprites, particles and lines share one quad batch, which
 * must be flushed before its texture, program or blend state changes. Build has to succeed first,
 * and Draw ends with depth writes on again.
 */
#include "platform/gles/WorldPass.hpp"

#include <algorithm>
#include <array>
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

// The values serve as indices into _batchPrograms and as the MODE number each program was compiled
// with, so they must agree with the branches in the fragment body.
enum BatchMode { Textured = 0, SoftDisc = 1, Shadow = 2, ConfettiPiece = 3, SparkGlow = 4 };

// Outline purple, so shadows tint the ground instead of greying it.
const Vector3 ShadowTint{0.24f, 0.17f, 0.29f};

Vector4 ToVector(const Color& color) {
    return {color.R, color.G, color.B, color.A};
}

struct SceneLight {
    // Unit length, pointing the way the light travels; the shader negates it to face the light.
    Vector3 Direction;
    // Strength is already multiplied in.
    Vector3 Color;
};

// The sky's lower colour: the camera's background pulled toward its own square, a deeper shade of the
// same hue, so every environment gets a soft gradient from one colour.
Color SkyBottom(const Color& top) {
    // Black and full brightness stay as they are and the middle drops most: 0.5 becomes 0.5 +
    // (0.25 - 0.5) * 0.6 = 0.35.
    const auto deepen = [](float c) { return c + (c * c - c) * 0.6f; };
    return {deepen(top.R), deepen(top.G), deepen(top.B), 1.0f};
}

// The first directional light the world reports wins, and further ones are ignored.
SceneLight FindLight(RenderWorld& world) {
    const Light* sun = nullptr;
    world.ForEachLight([&](const Light& light) {
        if (sun == nullptr && light.Type == LightType::Directional)
            sun = &light;
    });
    if (sun != nullptr) {
        // Halved because the shader adds this light to an ambient that is bright already; an
        // intensity of 1 contributes at most 0.5 of the light's colour.
        const float strength = sun->Intensity * 0.5f;
        return {glm::normalize(sun->GetDirection()),
                Vector3(sun->LightColor.R, sun->LightColor.G, sun->LightColor.B) * strength};
    }
    // With no light in the scene the picture still gets the warm key light from the upper left.
    return {glm::normalize(Vector3(0.5f, -0.8f, 0.35f)), Vector3(1.0f, 0.95f, 0.86f) * 0.5f};
}

} // namespace

// Needs the GL context that Build ran in to be current still.
WorldPass::~WorldPass() {
    glDeleteVertexArrays(1, &_skyArray);
    glDeleteBuffers(1, &_skyBuffer);
}

// The loop index is compiled in as MODE, so program 3 draws confetti and program 4 sparks.
bool WorldPass::BuildBatchPrograms(std::string& error) {
    for (size_t mode = 0; mode < _batchPrograms.size(); ++mode)
        if (!_batchPrograms[mode].BuildVariant("world quads", Shaders::BatchVertex,
                                               Shaders::BatchFragmentBody, "MODE", std::to_string(mode),
                                               error))
            return false;
    return true;
}

// Stops at the first program that fails, leaving its message in error. The sky's triangle is made
// last, once every program is ready.
bool WorldPass::Build(std::string& error) {
    if (!_texturedMesh.BuildVariant("mesh", Shaders::MeshVertex, Shaders::MeshFragmentBody, "TEXTURED", "1",
                                    error) ||
        !_plainMesh.BuildVariant("mesh", Shaders::MeshVertex, Shaders::MeshFragmentBody, "TEXTURED", "0",
                                 error) ||
        !BuildBatchPrograms(error) || !_sky.Build("sky", Shaders::SkyVertex, Shaders::SkyFragment, error))
        return false;
    // One triangle over the whole viewport.
    const float triangle[] = {-1, -1, 3, -1, -1, 3};
    glGenVertexArrays(1, &_skyArray);
    glGenBuffers(1, &_skyBuffer);
    glBindVertexArray(_skyArray);
    glBindBuffer(GL_ARRAY_BUFFER, _skyBuffer);
    // The corners (-1, -1), (3, -1) and (-1, 3) put the long edge through (1, 1), so the square
    // viewport lies wholly inside the triangle and no diagonal seam crosses the sky.
    glBufferData(GL_ARRAY_BUFFER, sizeof(triangle), triangle, GL_STATIC_DRAW);
    glEnableVertexAttribArray(0);
    // The vertex array remembers this buffer and layout, so DrawSky binds just the array.
    glVertexAttribPointer(0, 2, GL_FLOAT, GL_FALSE, 2 * sizeof(float), nullptr);
    glBindVertexArray(0);
    return true;
}

// Tells whether a world-space box may be visible. The test errs toward drawing: a box that is
// outside the view yet not wholly behind a single plane still passes.
bool WorldPass::InView(const ViewMatrices& view, const Vector3& low, const Vector3& high) {
    // Each clip-space plane as a row combination of the view-projection matrix (x, y and z between -w
    // and w); a box is outside a plane when its corner farthest along the plane's normal is.
    const Matrix4& m = view.ViewProjection;
    // glm stores columns first, so m[column][row] with a fixed second index gathers one row.
    const Vector4 row0(m[0][0], m[1][0], m[2][0], m[3][0]);
    const Vector4 row1(m[0][1], m[1][1], m[2][1], m[3][1]);
    const Vector4 row2(m[0][2], m[1][2], m[2][2], m[3][2]);
    const Vector4 row3(m[0][3], m[1][3], m[2][3], m[3][3]);
    // Left, right, bottom, top, near and far, each positive on the inner side. Near is row3 + row2
    // because MatricesFor builds projections with depth from -1 to 1.
    const std::array<Vector4, 6> planes = {row3 + row0, row3 - row0, row3 + row1,
                                           row3 - row1, row3 + row2, row3 - row2};
    for (const Vector4& plane : planes) {
        // For a normal of (1, 0, -1) this picks (high.x, high.y, low.z). If even that corner is
        // behind the plane, the whole box is.
        const Vector3 farthest(plane.x >= 0 ? high.x : low.x, plane.y >= 0 ? high.y : low.y,
                               plane.z >= 0 ? high.z : low.z);
        // The planes are not scaled to unit length; the sign is enough here.
        if (glm::dot(Vector3(plane), farthest) + plane.w < 0.0f)
            return false;
    }
    return true;
}

// Fills the pixels no opaque mesh has covered. The sky's vertices lie at depth 1, equal to the
// cleared depth, so they pass the equal-or-less test there and fail behind nearer surfaces.
void WorldPass::DrawSky(const Color& top, RenderStats& stats) {
    const Color bottom = SkyBottom(top);
    glDepthMask(GL_FALSE);
    // The sky is opaque, so blending would just cost a read of the target. Blending and depth
    // writes are turned on again at the end for whatever follows.
    glDisable(GL_BLEND);
    _sky.Use();
    glUniform3f(_sky.Uniform("uTop"), top.R, top.G, top.B);
    glUniform3f(_sky.Uniform("uBottom"), bottom.R, bottom.G, bottom.B);
    glBindVertexArray(_skyArray);
    glDrawArrays(GL_TRIANGLES, 0, 3);
    glBindVertexArray(0);
    ++stats.DrawCalls;
    glEnable(GL_BLEND);
    glDepthMask(GL_TRUE);
}

// Works out the camera's matrices for a viewport with the given width-to-height ratio, along with
// the right and up axes that particles are spread on.
ViewMatrices WorldPass::MatricesFor(const Camera& camera, float aspect) {
    ViewMatrices matrices;
    const Transform& transform = camera.GetTransform();
    const Quaternion rotation = transform.GetRotation();
    matrices.Position = transform.GetPosition();
    matrices.Right = rotation * Vector3(1, 0, 0);
    matrices.Up = rotation * Vector3(0, 1, 0);
    // The view is the inverse of the camera's placement. It is built from position and rotation,
    // so scale on the camera's transform does not distort the picture.
    matrices.View = glm::inverse(glm::translate(Matrix4(1.0f), matrices.Position) * glm::mat4_cast(rotation));
    // Near stays above zero and far beyond near, because the projection divides by their
    // difference. A near plane of 0 becomes 0.001, and a far plane not beyond it moves to 0.002.
    const float nearPlane = std::max(camera.NearClipPlane, 0.001f);
    const float farPlane = std::max(camera.FarClipPlane, nearPlane + 0.001f);
    if (camera.Orthographic) {
        const float h = camera.EffectiveOrthographicSize(aspect);
        // Left-handed, so the camera looks along +z, with depth from -1 to 1 as GL clips it. h is
        // half the visible height.
        matrices.Projection = glm::orthoLH_NO(-h * aspect, h * aspect, -h, h, nearPlane, farPlane);
    } else {
        matrices.Projection = glm::perspectiveLH_NO(glm::radians(camera.EffectiveFieldOfView(aspect)), aspect,
                                                    nearPlane, farPlane);
    }
    // Applied from right to left: world to camera, then camera to clip space.
    matrices.ViewProjection = matrices.Projection * matrices.View;
    return matrices;
}

// Runs the whole frame in a fixed order. Without a camera it clears, draws the sky in a default
// camera's background colour and stops.
void WorldPass::Draw(Runtime& runtime, const Camera* camera, float aspect, GpuTextureCache& textures,
                     GpuMeshCache& meshes, RenderStats& stats) {
    const Color top = camera != nullptr ? camera->BackgroundColor : Camera().BackgroundColor;
    glEnable(GL_DEPTH_TEST);
    // The equality matters twice: the sky sits exactly on the cleared depth, and overlay materials
    // are drawn again at the depth of the surface below them.
    glDepthFunc(GL_LEQUAL);
    glDisable(GL_CULL_FACE);
    glEnable(GL_BLEND);
    glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
    // Clearing obeys the write mask, so with writes off the old depth values would survive
    // glClear.
    glDepthMask(GL_TRUE);
    glClearColor(top.R, top.G, top.B, 1.0f);
    glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
    if (camera == nullptr) {
        DrawSky(top, stats);
        return;
    }
    const ViewMatrices view = MatricesFor(*camera, aspect);
    // Must come before both DrawMeshes calls, which read the lists filled here.
    CollectMeshes(runtime, view);
    DrawMeshes(runtime, view, textures, meshes, stats, false);
    // Drawn after the opaque meshes so that covered pixels are not shaded twice, and before
    // anything blended, which needs the sky behind it.
    DrawSky(top, stats);

    // From here on things are tested against the opaque depth but leave no depth of their own, so
    // overlapping discs and sprites blend instead of cutting holes in one another.
    glDepthMask(GL_FALSE);
    for (ShaderProgram& program : _batchPrograms) {
        program.Use();
        // The camera holds for the whole frame, so each quad program gets it once here and Flush
        // just has to select the program.
        glUniformMatrix4fv(program.Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(view.ViewProjection));
        glUniform1i(program.Uniform("uTexture"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    textures.Bind(nullptr);
    // After the ground they darken and before see-through meshes, which blend over them.
    DrawShadows(runtime, stats);
    DrawMeshes(runtime, view, textures, meshes, stats, true);

    DrawSprites(runtime, view, textures, stats);
    textures.Bind(nullptr);
    DrawParticles(runtime, view, stats);
    DrawLines(runtime, view, stats);
    glDepthMask(GL_TRUE);
    glBindVertexArray(0);
}

// Empties and refills both lists, keeping their storage from frame to frame. The entries point at
// renderers and materials owned elsewhere, so they are for the current frame.
void WorldPass::CollectMeshes(Runtime& runtime, const ViewMatrices& view) {
    _opaqueMeshes.clear();
    _transparentMeshes.clear();
    runtime.Service<RenderWorld>().ForEachRenderer([&](Renderer& renderer) {
        auto* meshRenderer = dynamic_cast<MeshRenderer*>(&renderer);
        if (meshRenderer == nullptr || !meshRenderer->IsVisible() || meshRenderer->GetMesh() == nullptr)
            return;
        // Boxes outside the view are dropped here, before any sorting or drawing.
        const BoundingBox bounds = meshRenderer->GetWorldBounds();
        if (!InView(view, bounds.Min, bounds.Max))
            return;
        Material* look = meshRenderer->GetRenderMaterial(0);
        // The first material's colour alpha alone decides the list; the texture's own alpha is not
        // looked at. A mesh without a material counts as opaque.
        const bool seeThrough = look != nullptr && look->GetColor().A < 0.999f;
        // Measured to the middle of the box, one distance for the whole mesh, so large meshes that
        // overlap are ordered by their centres.
        const float distance = glm::length(bounds.Center() - view.Position);
        (seeThrough ? _transparentMeshes : _opaqueMeshes).push_back({meshRenderer, look, distance});
    });
}

// Draws one of the two lists that CollectMeshes filled, sorting it in place. It sets up its own
// programs and light, and leaves culling off with no vertex array bound.
void WorldPass::DrawMeshes(Runtime& runtime, const ViewMatrices& view, GpuTextureCache& textures,
                           GpuMeshCache& meshes, RenderStats& stats, bool transparent) {
    using Item = MeshItem;
    std::vector<Item>& items = transparent ? _transparentMeshes : _opaqueMeshes;
    if (items.empty())
        return;
    // See-through meshes far to near so each blends over what is behind it; opaque ones near to far, so
    // the depth test turns away the hidden pixels of the later ones before they are shaded.
    if (transparent)
        std::sort(items.begin(), items.end(),
                  [](const Item& a, const Item& b) { return a.Distance > b.Distance; });
    else
        std::stable_sort(items.begin(), items.end(),
                         [](const Item& a, const Item& b) { return a.Distance < b.Distance; });

    RenderWorld& world = runtime.Service<RenderWorld>();
    const SceneLight light = FindLight(world);
    // Both programs get the scene's values up front, because DrawSurface may switch between them
    // from one material to the next.
    for (ShaderProgram* program : {&_texturedMesh, &_plainMesh}) {
        program->Use();
        glUniformMatrix4fv(program->Uniform("uViewProjection"), 1, GL_FALSE,
                           glm::value_ptr(view.ViewProjection));
        glUniform3fv(program->Uniform("uLightDirection"), 1, glm::value_ptr(light.Direction));
        glUniform3fv(program->Uniform("uLightColor"), 1, glm::value_ptr(light.Color));
        glUniform3f(program->Uniform("uSkyAmbient"), 0.63f, 0.63f, 0.70f);
        glUniform3f(program->Uniform("uGroundAmbient"), 0.60f, 0.52f, 0.50f);
        glUniform1i(program->Uniform("uTexture"), 0);
    }
    glActiveTexture(GL_TEXTURE0);
    for (const Item& item : items) {
        const GpuMeshCache::Bound bound = meshes.Bind(*item.Renderer->GetMesh());
        const int indexCount = bound.IndexCount;
        if (indexCount == 0)
            continue;
        const Matrix4 model = item.Renderer->GetTransform().GetLocalToWorldMatrix();
        // The inverse transpose keeps normals at right angles to unevenly scaled surfaces:
        // stretching x by 2 multiplies a normal's x by 0.5. The shader brings the length back to
        // 1.
        const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(model)));
        // Outward faces of the game's winding come out counter-clockwise in window coordinates; a
        // mirroring transform turns them round.
        if (bound.Closed) {
            // A closed mesh hides its own back faces, so they can be skipped. An open one may be
            // seen from either side and is drawn whole.
            glEnable(GL_CULL_FACE);
            glFrontFace(glm::determinant(glm::mat3(model)) >= 0.0f ? GL_CCW : GL_CW);
        } else {
            glDisable(GL_CULL_FACE);
        }
        // A surface of one solid colour hides what is behind it: blended, it would only cost a read of
        // every pixel it covers.
        const bool solid = !transparent && (item.Look == nullptr || (item.Look->GetMainTexture() == nullptr &&
                                                                     item.Look->GetColor().A >= 1.0f));
        // Switched off for this draw alone; overlays in the further slots still need blending.
        if (solid)
            glDisable(GL_BLEND);
        // Slot 0 is drawn even without a material, in the default colour.
        DrawSurface(item.Look, indexCount, model, normalMatrix, textures, stats);
        if (solid)
            glEnable(GL_BLEND);
        // The mesh has one submesh, so every further slot draws it again over the slots before it: a
        // paint layer over a skin. Depth writes stay off for them, so an overlay's clear texels change
        // nothing, and the equal-or-less test lets each lie exactly on the surface drawn first.
        const int slots = item.Renderer->GetMaterialCount();
        // In the see-through pass depth writes are off already and must stay off, so the mask is
        // left alone there.
        if (slots > 1 && !transparent)
            glDepthMask(GL_FALSE);
        // Three slots mean up to two more draws of the same indices; an empty slot is passed over.
        for (int slot = 1; slot < slots; ++slot)
            if (const Material* overlay = item.Renderer->GetRenderMaterial(slot))
                DrawSurface(overlay, indexCount, model, normalMatrix, textures, stats);
        if (slots > 1 && !transparent)
            glDepthMask(GL_TRUE);
    }
    // The quads drawn later may face either way, as a flat shadow or a turned sprite does, so
    // culling must not carry over to them.
    glDisable(GL_CULL_FACE);
    glBindVertexArray(0);
}

// Draws the currently bound mesh once with one material. The caller has bound the vertex array and
// chosen blending, culling and depth writes. The null offset below means the first entry of the
// index buffer bound with that array.
void WorldPass::DrawSurface(const Material* look, int indexCount, const Matrix4& model,
                            const glm::mat3& normals, GpuTextureCache& textures, RenderStats& stats) {
    const Color color = look != nullptr ? look->GetColor() : Color{};
    const Texture* texture = look != nullptr ? look->GetMainTexture() : nullptr;
    ShaderProgram& program = texture != nullptr ? _texturedMesh : _plainMesh;
    // Selected before the uniforms, which go to the program in use.
    program.Use();
    glUniformMatrix4fv(program.Uniform("uModel"), 1, GL_FALSE, glm::value_ptr(model));
    glUniformMatrix3fv(program.Uniform("uNormalMatrix"), 1, GL_FALSE, glm::value_ptr(normals));
    glUniform4f(program.Uniform("uColor"), color.R, color.G, color.B, color.A);
    // The plain program does not sample a texture, so the binding can stay as it is.
    if (texture != nullptr)
        textures.Bind(texture);
    glDrawElements(GL_TRIANGLES, indexCount, GL_UNSIGNED_INT, nullptr);
    ++stats.DrawCalls;
}

// Lays one flat square per shadow on the ground plane and draws them in a single call. A radius of
// 0.5 gives a 1 by 1 square, and the shader fades the blot to nothing at that radius.
void WorldPass::DrawShadows(Runtime& runtime, RenderStats& stats) {
    BlobShadowList* list = runtime.FindService<BlobShadowList>();
    if (list == nullptr)
        return;
    for (BlobShadow* shadow : list->GetShadows()) {
        if (!shadow->IsActiveAndEnabled())
            continue;
        const float radius = shadow->EffectiveRadius();
        const float opacity = shadow->EffectiveOpacity();
        // Nothing would show, so no quad is spent on it.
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

// Collects the visible sprites, sorts them into painting order and batches neighbours that share a
// texture.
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
    // A lower sorting order is painted first, whatever the distance; within one order the farther
    // sprite goes first. The stable sort keeps exact ties in the order the world listed them, so
    // they do not flicker from frame to frame.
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
            // Waiting quads belong to the old texture and must be drawn before the new one is
            // bound. Textures in the order A, A, B, A take three draws, since regrouping them
            // would break the painting order. For the first sprite the batch is empty and Flush
            // does nothing.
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
        // Flipping swaps texture coordinates and leaves the corners where they are, so the sprite
        // does not jump about its pivot.
        if (item.Renderer->FlipX)
            std::swap(u0, u1);
        if (item.Renderer->FlipY)
            std::swap(v0, v1);
        const Vector2 size = sprite.GetWorldSize();
        // The pivot is a fraction of the size and lands on the transform's origin: pivot (0.5, 0)
        // on a 2 by 1 sprite gives corners (-1, 0) and (1, 1).
        const Vector2 low = -sprite.GetPivot() * size;
        const Vector2 high = low + size;
        const Matrix4 model = item.Renderer->GetTransform().GetLocalToWorldMatrix();
        // The corners go through the full transform, so a sprite lies in its object's own plane
        // and does not turn toward the camera.
        const auto corner = [&](float x, float y) { return Vector3(model * Vector4(x, y, 0.0f, 1.0f)); };
        const Vector4 tint = ToVector(item.Renderer->GetColor());
        _batch.AddQuad({corner(low.x, low.y), {u0, v0}, tint}, {corner(high.x, low.y), {u1, v0}, tint},
                       {corner(high.x, high.y), {u1, v1}, tint}, {corner(low.x, high.y), {u0, v1}, tint});
    }
    Flush(Textured, stats);
}

// Adds one quad per living particle and flushes after each system, because shape and blending may
// differ from one system to the next.
void WorldPass::DrawParticles(Runtime& runtime, const ViewMatrices& view, RenderStats& stats) {
    runtime.Service<RenderWorld>().ForEachParticleSystem([&](ParticleSystem& particleSystem) {
        ParticleSystem* system = &particleSystem;
        if (!system->IsActiveAndEnabled() || system->GetParticleCount() == 0)
            return;
        const ParticleLook* look = system->GetGameObject().GetComponent<ParticleLook>();
        // Without an active look the particles are plain discs. Confetti therefore implies a look,
        // which the spin below reads without a test.
        const auto shape =
            look != nullptr && look->IsActiveAndEnabled() ? look->Shape : ParticleLook::ParticleShape::Disc;
        const bool confetti = shape == ParticleLook::ParticleShape::Confetti;
        int index = 0;
        for (const Particle& particle : system->GetParticles()) {
            // Counted before any particle is skipped, so the phase depends on the place in the
            // list and not on how many others have faded.
            ++index;
            // Each particle fades out over the last quarter of its life instead of vanishing.
            const float left =
                particle.Lifetime > 0.0f ? (particle.Lifetime - particle.Age) / particle.Lifetime : 0.0f;
            Vector4 tint = ToVector(particle.Tint);
            // With a lifetime of 4 and an age of 3.5, left is 0.125 and alpha is halved; up to age
            // 3 it is whole. A lifetime of 0 gives 0, and the particle is skipped.
            tint.w *= std::clamp(left * 4.0f, 0.0f, 1.0f);
            if (tint.w <= 0.0f)
                continue;
            // Half the size along the camera's own axes, so the quad faces the viewer and measures
            // Size across.
            Vector3 right = view.Right * (particle.Size * 0.5f);
            Vector3 up = view.Up * (particle.Size * 0.5f);
            if (confetti) {
                // A paper piece turns in the view plane and flutters (its height flips through zero) at a
                // phase of its own, so a burst never moves in step.
                const float phase = static_cast<float>(index) * 2.399963f;
                // 6.2831853 radians are one full circle, so SpinRate counts turns per unit of age.
                const float turn = phase + particle.Age * look->SpinRate * 6.2831853f;
                // Stays between 0.35 and 1, so a piece narrows to about a third of its height and
                // opens again.
                const float flutter = 0.35f + 0.65f * std::abs(std::cos(turn * 0.7f + phase));
                // Copies of both axes, because right is overwritten before up is worked out from
                // it.
                const Vector3 r0 = right, u0 = up;
                right = r0 * std::cos(turn) + u0 * std::sin(turn);
                up = (u0 * std::cos(turn) - r0 * std::sin(turn)) * flutter;
                // Pieces shade a little as they turn away from the light.
                const float shade = 0.85f + 0.15f * flutter;
                // The factor runs from about 0.9 at the narrowest to 1 when fully open; alpha is
                // left alone so the fade above still holds.
                tint = {tint.x * shade, tint.y * shade, tint.z * shade, tint.w};
            }
            const Vector3& p = particle.Position;
            _batch.AddQuad({p - right - up, {0, 0}, tint}, {p + right - up, {1, 0}, tint},
                           {p + right + up, {1, 1}, tint}, {p - right + up, {0, 1}, tint});
        }
        if (shape == ParticleLook::ParticleShape::Spark) {
            // Sparks add light: overlapping ones burn brighter instead of covering each other.
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
            // Blending counts at the moment of drawing, so the flush has to sit between the two
            // blend settings. The usual one is restored for the next system and for the lines.
            Flush(SparkGlow, stats);
            glBlendFuncSeparate(GL_SRC_ALPHA, GL_ONE_MINUS_SRC_ALPHA, GL_ONE, GL_ONE_MINUS_SRC_ALPHA);
        } else {
            Flush(confetti ? ConfettiPiece : SoftDisc, stats);
        }
    });
}

// Turns each line into a ribbon that faces the camera, one quad per segment, and draws the ribbons
// of every line together.
void WorldPass::DrawLines(Runtime& runtime, const ViewMatrices& view, RenderStats& stats) {
    runtime.Service<RenderWorld>().ForEachRenderer([&](Renderer& renderer) {
        auto* line = dynamic_cast<LineRenderer*>(&renderer);
        if (line == nullptr || !line->IsVisible() || line->GetPositionCount() < 2)
            return;
        const int count = line->GetPositionCount();
        std::vector<Vector3>& points = _linePoints;
        // One buffer is reused for every line and resized to its points. World positions are
        // worked out once here, as each point is read several times below.
        points.resize(static_cast<size_t>(count));
        for (int i = 0; i < count; ++i)
            points[static_cast<size_t>(i)] = line->GetWorldPosition(i);
        // Gives half the ribbon's width at a point, sideways to both the line and the view. The
        // direction comes from the neighbours on either side, or from the one neighbour at an end.
        // Two segments meeting at a point get the same side there, so they join without a gap.
        const auto sideAt = [&](int i) {
            const Vector3 previous = points[static_cast<size_t>(std::max(i - 1, 0))];
            const Vector3 next = points[static_cast<size_t>(std::min(i + 1, count - 1))];
            Vector3 tangent = next - previous;
            Vector3 toCamera = view.Position - points[static_cast<size_t>(i)];
            Vector3 side = glm::cross(tangent, toCamera);
            const float length = glm::length(side);
            // Runs from 0 at the first point to 1 at the last, by count and not by length: point 2
            // of 5 gives 0.5, so widths 0.2 and 0.1 meet at 0.15. At least two points are ensured
            // above, so the divisor is not zero.
            const float t = static_cast<float>(i) / static_cast<float>(count - 1);
            const float width =
                (line->StartWidth + (line->EndWidth - line->StartWidth) * t) * line->WidthMultiplier;
            // Where the line points straight at the camera or its points coincide, there is no
            // sideways direction. Zero width is used there instead of dividing by almost nothing.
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
            const Vector3& b = points[static_cast<size_t>(i) + 1];
            const Vector4 ca = colorAt(i), cb = colorAt(i + 1);
            _batch.AddQuad({a - sa, {0, 0}, ca}, {b - sb, {1, 0}, cb}, {b + sb, {1, 1}, cb},
                           {a + sa, {0, 1}, ca});
        }
    });
    // Lines use the textured program with the binding Draw made just before the particles, which
    // do not change it.
    Flush(Textured, stats);
}

// Draws the waiting quads with the program for the given BatchMode. An empty batch returns before
// the program is switched, so callers may flush without checking.
void WorldPass::Flush(int mode, RenderStats& stats) {
    if (_batch.Empty())
        return;
    _batchPrograms[static_cast<size_t>(mode)].Use();
    if (_batch.Flush())
        ++stats.DrawCalls;
}

} // namespace Engine
