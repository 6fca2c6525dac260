/*
 * Builds indexed triangle lists on the CPU, with no GL calls. Each shape adds its vertices through
 * AddVertex, then joins them by index; corners are shared only where position, normal and uv all
 * agree. Round shapes therefore repeat their first column at the end, so that u can run from 0 to
 * 1 without wrapping back.
 */
#include "platform/gles/PrimitiveMeshes.hpp"

#include <array>
#include <cmath>

namespace Engine::PrimitiveMeshes {

namespace {

constexpr float Tau = 6.28318530718f;

// Adds to all three arrays together, since one index addresses position, normal and uv alike.
void AddVertex(Mesh& mesh, Vector3 position, Vector3 normal, Vector2 uv) {
    mesh.Positions.push_back(position);
    mesh.Normals.push_back(normal);
    mesh.Uvs.push_back(uv);
}

// The index the next vertex will get, so it must be read before that vertex is added.
uint32_t NextIndex(const Mesh& mesh) {
    return static_cast<uint32_t>(mesh.Positions.size());
}

} // namespace

Mesh Box(Vector3 size) {
    Mesh mesh;
    const Vector3 h = size * 0.5f;
    // Each face: its normal and two axes spanning it.
    const std::array<std::array<Vector3, 3>, 6> faces = {{
        {Vector3(1, 0, 0), Vector3(0, 0, 1), Vector3(0, 1, 0)},
        {Vector3(-1, 0, 0), Vector3(0, 0, -1), Vector3(0, 1, 0)},
        {Vector3(0, 1, 0), Vector3(1, 0, 0), Vector3(0, 0, 1)},
        {Vector3(0, -1, 0), Vector3(1, 0, 0), Vector3(0, 0, -1)},
        {Vector3(0, 0, 1), Vector3(-1, 0, 0), Vector3(0, 1, 0)},
        {Vector3(0, 0, -1), Vector3(1, 0, 0), Vector3(0, 1, 0)},
    }};
    for (const auto& face : faces) {
        const uint32_t first = NextIndex(mesh);
        const Vector3 n = face[0], u = face[1], v = face[2];
        // Corners run from -1 to 1 along both axes and are scaled per component by the half size.
        // For size (2, 4, 6), the first corner of the +x face is (1, -1, -1) * (1, 2, 3) = (1, -2,
        // -3), with uv (0, 0).
        for (const Vector2 corner : {Vector2(-1, -1), Vector2(1, -1), Vector2(1, 1), Vector2(-1, 1)})
            AddVertex(mesh, (n + u * corner.x + v * corner.y) * h, n, (corner + 1.0f) * 0.5f);
        mesh.Indices.insert(mesh.Indices.end(), {first, first + 1, first + 2, first, first + 2, first + 3});
    }
    return mesh;
}

Mesh Cylinder(float radius, float height, int segments) {
    Mesh mesh;
    // Fewer than three sides would enclose no volume.
    segments = segments < 3 ? 3 : segments;
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const Vector3 n(std::cos(t * Tau), 0, std::sin(t * Tau));
        AddVertex(mesh, n * radius, n, {t, 0});
        AddVertex(mesh, n * radius + Vector3(0, height, 0), n, {t, 1});
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i) {
        // Each column holds a bottom vertex (even) and a top one (odd). Segment 0 joins 0, 1, 3
        // and 0, 3, 2.
        const uint32_t a = i * 2;
        mesh.Indices.insert(mesh.Indices.end(), {a, a + 1, a + 3, a, a + 3, a + 2});
    }
    // The cap repeats the rim with upward normals, which keeps its edge sharp against the smooth
    // sides. With 24 segments the sides take vertices 0 to 49, the centre is 50 and the rim 51 to
    // 75.
    const uint32_t centre = NextIndex(mesh);
    AddVertex(mesh, {0, height, 0}, {0, 1, 0}, {0.5f, 0.5f});
    for (int i = 0; i <= segments; ++i) {
        const float t = static_cast<float>(i) / static_cast<float>(segments);
        const Vector2 c(std::cos(t * Tau), std::sin(t * Tau));
        AddVertex(mesh, {c.x * radius, height, c.y * radius}, {0, 1, 0}, c * 0.5f + 0.5f);
    }
    for (uint32_t i = 0; i < static_cast<uint32_t>(segments); ++i)
        mesh.Indices.insert(mesh.Indices.end(), {centre, centre + 2 + i, centre + 1 + i});
    return mesh;
}

Mesh Sphere(float radius, int rings, int segments) {
    Mesh mesh;
    rings = rings < 2 ? 2 : rings;
    segments = segments < 3 ? 3 : segments;
    for (int r = 0; r <= rings; ++r) {
        const float v = static_cast<float>(r) / static_cast<float>(rings);
        // Runs from 0 to pi, and y is its negated cosine, so row 0 is the bottom pole and the last
        // row the top.
        const float polar = v * Tau * 0.5f;
        for (int s = 0; s <= segments; ++s) {
            const float u = static_cast<float>(s) / static_cast<float>(segments);
            const Vector3 n(std::sin(polar) * std::cos(u * Tau), -std::cos(polar),
                            std::sin(polar) * std::sin(u * Tau));
            AddVertex(mesh, n * radius, n, {u, v});
        }
    }
    const uint32_t row = static_cast<uint32_t>(segments + 1);
    for (uint32_t r = 0; r < static_cast<uint32_t>(rings); ++r)
        for (uint32_t s = 0; s < static_cast<uint32_t>(segments); ++s) {
            // With 24 segments a row has 25 vertices, so r = 1, s = 2 gives a = 27 and the
            // triangles 27, 52, 53 and 27, 53, 28. At the poles a row shrinks to a point, leaving
            // one triangle of each quad without area.
            const uint32_t a = r * row + s;
            mesh.Indices.insert(mesh.Indices.end(), {a, a + row, a + row + 1, a, a + row + 1, a + 1});
        }
    return mesh;
}

} // namespace Engine::PrimitiveMeshes
