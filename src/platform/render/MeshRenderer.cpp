/*
 * Binds a mesh and an optional first material to a renderer, and computes the mesh's axis-aligned
 * box in world space.
 */
#include "platform/render/MeshRenderer.hpp"

#include "platform/Transform.hpp"

namespace Engine {

MeshRenderer::MeshRenderer(Mesh* mesh, Material* material) : _mesh(mesh) {
    if (material != nullptr)
        SetSharedMaterial(material);
}

BoundingBox MeshRenderer::GetWorldBounds() const {
    const Transform& transform = GetTransform();
    const Mesh* mesh = GetMesh();
    // Without a mesh the bounds shrink to a point at the object's position.
    if (mesh == nullptr) {
        const Vector3 position = transform.GetPosition();
        return {position, position};
    }
    const BoundingBox local = mesh->GetBounds();
    const Matrix4 toWorld = transform.GetLocalToWorldMatrix();
    BoundingBox world{};
    for (int corner = 0; corner < 8; ++corner) {
        // The bits of the corner number choose Min or Max per axis: corner 5 (binary 101) takes
        // Max.x, Min.y and Max.z.
        const Vector3 point((corner & 1) ? local.Max.x : local.Min.x,
                            (corner & 2) ? local.Max.y : local.Min.y,
                            (corner & 4) ? local.Max.z : local.Min.z);
        const Vector3 moved = Vector3(toWorld * Vector4(point, 1));
        // The first corner replaces the default box, which would otherwise add the world origin.
        if (corner == 0)
            world = {moved, moved};
        else
            world.Encapsulate(moved);
    }
    return world;
}

} // namespace Engine
