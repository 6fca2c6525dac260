// Draws the camera's view of the world: lit meshes with depth (every material slot of a renderer, the
// later ones over the first), blob shadows, then sprites, particles and lines blended over them.
#pragma once

#include <array>
#include <string>
#include <vector>

#include "platform/Math.hpp"
#include "platform/gles/QuadBatch.hpp"
#include "platform/gles/RenderStats.hpp"
#include "platform/gles/ShaderProgram.hpp"

namespace Engine {

class Camera;
class GpuMeshCache;
class GpuTextureCache;
class Material;
class MeshRenderer;
class Runtime;
class SpriteRenderer;

struct ViewMatrices {
    Matrix4 View{1.0f};
    Matrix4 Projection{1.0f};
    Matrix4 ViewProjection{1.0f};
    Vector3 Position{0, 0, 0};
    Vector3 Right{1, 0, 0};
    Vector3 Up{0, 1, 0};
};

class WorldPass {
public:
    WorldPass() = default;
    ~WorldPass();
    WorldPass(const WorldPass&) = delete;
    WorldPass& operator=(const WorldPass&) = delete;
    bool Build(std::string& error);

    // The camera's matrices for a picture of the given aspect (width over height).
    static ViewMatrices MatricesFor(const Camera& camera, float aspect);

    // Clears the bound framebuffer and draws the camera's view into it (only the sky without a camera).
    void Draw(Runtime& runtime, const Camera* camera, float aspect, GpuTextureCache& textures,
              GpuMeshCache& meshes, RenderStats& stats);

    // Whether a box in world space can be seen at all: false only when it lies wholly outside one of the
    // view's planes.
    static bool InView(const ViewMatrices& view, const Vector3& low, const Vector3& high);

private:
    bool BuildBatchPrograms(std::string& error);
    // The camera's background as a soft vertical gradient, behind everything drawn so far (it lies on
    // the far plane), so only the pixels the opaque meshes left open are shaded.
    void DrawSky(const Color& top, RenderStats& stats);
    // This frame's visible meshes into the opaque and the see-through list, in one walk of the renderers.
    void CollectMeshes(Runtime& runtime, const ViewMatrices& view);
    // One of the lists CollectMeshes filled; the see-through one far to near.
    void DrawMeshes(Runtime& runtime, const ViewMatrices& view, GpuTextureCache& textures,
                    GpuMeshCache& meshes, RenderStats& stats, bool transparent);
    // One draw of the bound mesh in a material's colour and main texture (white where it has none).
    void DrawSurface(const Material* look, int indexCount, const Matrix4& model, const glm::mat3& normals,
                     GpuTextureCache& textures, RenderStats& stats);
    void DrawShadows(Runtime& runtime, RenderStats& stats);
    void DrawSprites(Runtime& runtime, const ViewMatrices& view, GpuTextureCache& textures,
                     RenderStats& stats);
    void DrawParticles(Runtime& runtime, const ViewMatrices& view, RenderStats& stats);
    void DrawLines(Runtime& runtime, const ViewMatrices& view, RenderStats& stats);
    void Flush(int mode, RenderStats& stats);

    struct MeshItem {
        MeshRenderer* Renderer;
        Material* Look;
        float Distance; // world units from the camera; see-through meshes only
    };
    struct SpriteItem {
        SpriteRenderer* Renderer;
        float Distance;
    };

    // Lit meshes with a main texture, and without one (no sampling of a white texel per pixel).
    ShaderProgram _texturedMesh;
    ShaderProgram _plainMesh;
    ShaderProgram _sky;
    GLuint _skyArray = 0, _skyBuffer = 0;
    // One program per kind of quad, in the order of the batch modes.
    std::array<ShaderProgram, 5> _batchPrograms;
    QuadBatch _batch;
    // Working lists kept between frames so a drawn frame allocates nothing once they have grown.
    std::vector<MeshItem> _opaqueMeshes;
    std::vector<MeshItem> _transparentMeshes;
    std::vector<SpriteItem> _spriteItems;
    std::vector<Vector3> _linePoints;
};

} // namespace Engine
