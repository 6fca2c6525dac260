/*
 * Builds a quad, answers box queries and checks mesh arrays. The bounds are cached against the
 * mesh's version number, so they follow edits only once MarkChanged has been called.
 */
#include "platform/render/Mesh.hpp"

#include <algorithm>

namespace Engine {

Vector3 BoundingBox::ClosestPoint(const Vector3& point) const {
    return glm::clamp(point, Min, Max);
}

bool BoundingBox::Contains(const Vector3& point) const {
    return point.x >= Min.x && point.y >= Min.y && point.z >= Min.z && point.x <= Max.x && point.y <= Max.y &&
           point.z <= Max.z;
}

void BoundingBox::Encapsulate(const Vector3& point) {
    Min = glm::min(Min, point);
    Max = glm::max(Max, point);
}

Mesh Mesh::CreateQuad(float width, float height) {
    Mesh quad;
    const float halfWidth = width * 0.5f;
    const float halfHeight = height * 0.5f;
    quad.Positions = {{-halfWidth, -halfHeight, 0},
                      {halfWidth, -halfHeight, 0},
                      {halfWidth, halfHeight, 0},
                      {-halfWidth, halfHeight, 0}};
    quad.Normals.assign(4, Vector3(0, 0, -1));
    quad.Uvs = {{0, 0}, {1, 0}, {1, 1}, {0, 1}};
    // Each triangle winds so that the cross product of its edges points along -z, matching the
    // normals; swapping two indices would turn it around.
    quad.Indices = {0, 2, 1, 0, 3, 2};
    return quad;
}

BoundingBox Mesh::GetBounds() const {
    // The versions start at 1 and 0, so a new mesh computes its box on the first call.
    if (_boundsVersion == _version)
        return _bounds;
    _bounds = {};
    if (!Positions.empty()) {
        // Starting from the first position keeps the origin out of the box unless the mesh reaches
        // it; an empty mesh keeps the zero box.
        _bounds = {Positions.front(), Positions.front()};
        for (const Vector3& position : Positions)
            _bounds.Encapsulate(position);
    }
    _boundsVersion = _version;
    return _bounds;
}

bool Mesh::IsValid() const {
    if (Indices.size() % 3 != 0)
        return false;
    if (!Normals.empty() && Normals.size() != Positions.size())
        return false;
    if (!Uvs.empty() && Uvs.size() != Positions.size())
        return false;
    return std::all_of(Indices.begin(), Indices.end(),
                       [&](uint32_t index) { return index < Positions.size(); });
}

} // namespace Engine
