// Triangle mesh data in the owner's local space: positions, normals, texture coordinates and indices.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace Engine {

struct BoundingBox {
    Vector3 Min{0, 0, 0};
    Vector3 Max{0, 0, 0};
    Vector3 Center() const { return (Min + Max) * 0.5f; }
    Vector3 Size() const { return Max - Min; }
    // The point of the box closest to the given point (the point itself when inside).
    Vector3 ClosestPoint(const Vector3& point) const;
    bool Contains(const Vector3& point) const;
    void Encapsulate(const Vector3& point);
};

class Mesh : public Object {
public:
    Mesh() = default;
    Mesh(const Mesh& other) = default;

    // A flat rectangle in the local x/y plane, facing -z, UV (0, 0) at its bottom-left corner.
    static Mesh CreateQuad(float width, float height);

    std::vector<Vector3> Positions;
    std::vector<Vector3> Normals;
    std::vector<Vector2> Uvs;
    // Three per triangle, counter-clockwise seen from the front.
    std::vector<uint32_t> Indices;

    // Whoever edits the arrays after the mesh is in use calls MarkChanged, so that what was derived from
    // them (the painting layer's world-space copy, the GPU buffers) is rebuilt.
    void MarkChanged() { ++_version; }
    uint64_t GetVersion() const { return _version; }

    int GetTriangleCount() const { return static_cast<int>(Indices.size() / 3); }
    // Local-space box around every position; kept until the next MarkChanged, so callers that ask every
    // step (decals, culling, physics) do not walk the vertices each time.
    BoundingBox GetBounds() const;
    // Every index names a position, and normals and uvs are empty or one per position.
    bool IsValid() const;

private:
    uint64_t _version = 1;
    mutable BoundingBox _bounds;
    mutable uint64_t _boundsVersion = 0;
};

} // namespace Engine
