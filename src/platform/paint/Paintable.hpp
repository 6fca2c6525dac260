// Makes an object's mesh paintable: a brush at a world point marks every texel of the object's paintable
// textures whose surface point lies within the brush's radius, found through the mesh's UVs, so marks
// follow the surface across triangles and never bleed into parts of the image that are elsewhere.
#pragma once

#include <cstdint>
#include <optional>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/paint/Brush.hpp"
#include "platform/paint/FalloffTable.hpp"
#include "platform/paint/TexelTriangle.hpp"
#include "platform/render/Mesh.hpp"

namespace Engine {

class Mesh;
class PaintableTexture;

class Paintable : public Behaviour {
public:
    Paintable() = default;
    Paintable(const Paintable& other) : Behaviour(other) {}
    PELLO_CLONEABLE(Paintable)

    // Paints the brush centred at a world point into every enabled paintable texture of the object;
    // returns the number of texels changed. Needs a mesh renderer with a mesh that has UVs.
    int Paint(const Vector3& worldPoint, const Brush& brush);
    // The world box around the mesh; a brush farther than its radius from it cannot touch the object.
    BoundingBox GetWorldBounds() const;

    void OnEnable() override;
    void OnDisable() override;

private:
    struct WorldTriangle {
        Vector3 P0, P1, P2;
        Vector2 Uv0, Uv1, Uv2;
        // A sphere around the triangle, to pass over far triangles cheaply.
        Vector3 Centre;
        float Reach;
    };
    const std::vector<WorldTriangle>* Triangles();
    // The world triangles laid into a texture of this size, in the same order; none where degenerate.
    const std::vector<std::optional<TexelTriangle>>& TexelTriangles(int width, int height);

    // The mesh in world space, rebuilt when the object moves or the mesh is marked changed.
    std::vector<WorldTriangle> _triangles;
    // One per size of texture painted, since the mapping into texels depends on it; cleared with the above.
    struct TexelMesh {
        int Width = 0, Height = 0;
        std::vector<std::optional<TexelTriangle>> Triangles;
    };
    std::vector<TexelMesh> _texelMeshes;
    Matrix4 _cachedMatrix{0.0f};
    Ref<Mesh> _cachedMesh;
    uint64_t _cachedVersion = 0;
    bool _reportedUnpaintable = false;
    FalloffTable _falloff;
};

} // namespace Engine
