/*
 * Finds the texels a world-space brush reaches and hands their distances to each enabled paint
 * texture for blending. Paint fetches the cached world triangles, picks the texel layout for the
 * texture's size, rasterises the triangles near the brush, then has the texture blend what was
 * gathered. Layouts are built from the world triangles and share their indices, so Triangles must
 * run before TexelTriangles and both caches are emptied together.
 */
#include "platform/paint/Paintable.hpp"

#include <algorithm>
#include <cmath>
#include <optional>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/paint/PaintWorld.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace Engine {

const std::vector<Paintable::WorldTriangle>* Paintable::Triangles() {
    const auto* renderer = GetComponent<MeshRenderer>();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    const Matrix4 matrix = GetTransform().GetLocalToWorldMatrix();
    if (mesh != nullptr && mesh == _cachedMesh.Get() && matrix == _cachedMatrix &&
        mesh->GetVersion() == _cachedVersion)
        return &_triangles;
    // Dropped before the checks, so a mesh that fails them cannot match the cache on the next
    // call.
    _cachedMesh.Reset();
    if (mesh == nullptr || mesh->Uvs.size() != mesh->Positions.size() || !mesh->IsValid()) {
        // Once per object: decals would otherwise repeat it every physics step.
        if (!_reportedUnpaintable)
            Log::Error("[PAINT] '" + GetGameObject().GetName() +
                       "' cannot be painted: it needs a mesh renderer whose mesh has one UV per position");
        _reportedUnpaintable = true;
        return nullptr;
    }
    _triangles.clear();
    // Layouts of the old triangles would no longer match by index.
    _texelMeshes.clear();
    auto toWorld = [&](uint32_t index) { return Vector3(matrix * Vector4(mesh->Positions[index], 1.0f)); };
    for (size_t i = 0; i + 2 < mesh->Indices.size(); i += 3) {
        const uint32_t a = mesh->Indices[i], b = mesh->Indices[i + 1], c = mesh->Indices[i + 2];
        WorldTriangle triangle{toWorld(a),   toWorld(b),   toWorld(c), mesh->Uvs[a],
                               mesh->Uvs[b], mesh->Uvs[c], {},         0};
        triangle.Centre = (triangle.P0 + triangle.P1 + triangle.P2) / 3.0f;
        // Distance from the centroid to the farthest corner: corners (0,0,0), (3,0,0) and (0,3,0)
        // give centre (1,1,0), squared distances 2, 5, 5 and a reach of about 2.24.
        triangle.Reach =
            std::sqrt(std::max({glm::dot(triangle.P0 - triangle.Centre, triangle.P0 - triangle.Centre),
                                glm::dot(triangle.P1 - triangle.Centre, triangle.P1 - triangle.Centre),
                                glm::dot(triangle.P2 - triangle.Centre, triangle.P2 - triangle.Centre)}));
        _triangles.push_back(triangle);
    }
    // A later failure is logged again once the object has been paintable in between.
    _reportedUnpaintable = false;
    _cachedMesh = Ref<Mesh>(mesh);
    _cachedMatrix = matrix;
    _cachedVersion = mesh->GetVersion();
    return &_triangles;
}

BoundingBox Paintable::GetWorldBounds() const {
    const auto* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        // With no renderer the box shrinks to a point at the object's position.
        const Vector3 position = GetTransform().GetPosition();
        return {position, position};
    }
    return renderer->GetWorldBounds();
}

int Paintable::Paint(const Vector3& worldPoint, const Brush& brush) {
    if (brush.Radius <= 0.0f)
        return 0;
    const std::vector<WorldTriangle>* triangles = Triangles();
    if (triangles == nullptr)
        return 0;
    _falloff.Prepare(brush.SoftEdge);
    // Scales squared world distance to table steps: radius 0.5 gives 4096, so a texel 0.25 away
    // lands on step 0.0625 * 4096 = 256.
    const float toTable = static_cast<float>(FalloffTable::Steps) / (brush.Radius * brush.Radius);
    int changed = 0;
    GetGameObject().ForEachComponent<PaintableTexture>([&](PaintableTexture& texture) {
        if (!texture.IsEnabled())
            return;
        // Use this reference within this texture's turn only: a lookup for another size may grow
        // _texelMeshes and move its elements.
        const std::vector<std::optional<TexelTriangle>>& laid =
            TexelTriangles(texture.GetTexture().GetWidth(), texture.GetTexture().GetHeight());
        for (size_t i = 0; i < triangles->size(); ++i) {
            const WorldTriangle& triangle = (*triangles)[i];
            const Vector3 toCentre = worldPoint - triangle.Centre;
            const float reach = brush.Radius + triangle.Reach;
            // Squares are compared to avoid a root; an empty layout entry marks a degenerate
            // triangle.
            if (glm::dot(toCentre, toCentre) < reach * reach && laid[i])
                laid[i]->Rasterise(worldPoint, brush.Radius, toTable, texture);
        }
        // Blending waits until all triangles are in, so a texel shared by several is blended once.
        changed += texture.ApplyStamp(brush.PaintColor, _falloff);
    });
    return changed;
}

const std::vector<std::optional<TexelTriangle>>& Paintable::TexelTriangles(int width, int height) {
    for (const TexelMesh& mesh : _texelMeshes)
        if (mesh.Width == width && mesh.Height == height)
            return mesh.Triangles;
    TexelMesh& mesh = _texelMeshes.emplace_back();
    mesh.Width = width;
    mesh.Height = height;
    mesh.Triangles.reserve(_triangles.size());
    // Empty results are pushed too, which keeps index i on the same triangle in both lists.
    for (const WorldTriangle& triangle : _triangles)
        mesh.Triangles.push_back(TexelTriangle::Make(triangle.P0, triangle.P1, triangle.P2, triangle.Uv0,
                                                     triangle.Uv1, triangle.Uv2, width, height));
    return mesh.Triangles;
}

void Paintable::OnEnable() {
    Runtime::Current().Service<PaintWorld>().Add(*this);
}

void Paintable::OnDisable() {
    LeaveRegistry<PaintWorld>(*this);
}

} // namespace Engine
