// Draws the camera's view of the world: lit meshes with depth (every material slot of a renderer, the
// later ones over the first), blob shadows, then sprites, particles and lines blended over them.
#pragma once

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
    bool Build(std::string& error);

    // The camera's matrices for a picture of the given aspect (width over height).
    static ViewMatrices MatricesFor(const Camera& camera, float aspect);

    // Into the bound framebuffer, whose depth was cleared.
    void Draw(Runtime& runtime, const ViewMatrices& view, GpuTextureCache& textures, GpuMeshCache& meshes,
              RenderStats& stats);

private:
    // This frame's visible meshes into the opaque and the see-through list, in one walk of the renderers.
    void CollectMeshes(Runtime& runtime, const ViewMatrices& view);
    // One of the lists CollectMeshes filled; the see-through one far to near.
    void DrawMeshes(Runtime& runtime, const ViewMatrices& view, GpuTextureCache& textures,
                    GpuMeshCache& meshes, RenderStats& stats, bool transparent);
    // One draw of the bound mesh in a material's colour and main texture (white where it has none).
    void DrawSurface(const Material* look, int indexCount, GpuTextureCache& textures, RenderStats& stats);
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

    ShaderProgram _mesh;
    ShaderProgram _batchProgram;
    QuadBatch _batch;
    // Working lists kept between frames so a drawn frame allocates nothing once they have grown.
    std::vector<MeshItem> _opaqueMeshes;
    std::vector<MeshItem> _transparentMeshes;
    std::vector<SpriteItem> _spriteItems;
    std::vector<Vector3> _linePoints;
};

} // namespace Engine
