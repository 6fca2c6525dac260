// Draws a mesh with its material slots (slot i shades submesh i; one submesh for now).
#pragma once

#include "platform/Ref.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/Renderer.hpp"

namespace Engine {

class MeshRenderer : public Renderer {
public:
    MeshRenderer() = default;
    explicit MeshRenderer(Mesh* mesh, Material* material = nullptr);
    MeshRenderer(const MeshRenderer& other) = default;
    PELLO_CLONEABLE(MeshRenderer)

    // The mesh is an asset that someone else owns; absent once it has gone.
    Mesh* GetMesh() const { return _mesh.Get(); }
    void SetMesh(Mesh* mesh) { _mesh = Ref<Mesh>(mesh); }
    // The mesh's local box carried to world space (the box around its eight moved corners).
    BoundingBox GetWorldBounds() const;

private:
    Ref<Mesh> _mesh;
};

} // namespace Engine
