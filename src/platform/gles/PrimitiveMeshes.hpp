// Low-poly smooth-shaded shapes for scenes built in code (tables, tubs, props) and for render tests.
#pragma once

#include "platform/render/Mesh.hpp"

namespace Engine::PrimitiveMeshes {

// An axis-aligned box centred on the origin, flat faces with their own normals.
Mesh Box(Vector3 size);
// A round tub along +y from y = 0 to height, with a top cap; sides smooth-shaded.
Mesh Cylinder(float radius, float height, int segments = 24);
// A sphere centred on the origin.
Mesh Sphere(float radius, int rings = 12, int segments = 24);

} // namespace Engine::PrimitiveMeshes
