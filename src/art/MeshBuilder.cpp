/*
 * Builds and edits triangle meshes held as parallel lists of positions, normals and uvs plus an
 * index list. Ball and Capsule only write a profile and leave the surface to Lathe, while Box
 * makes its own faces. Transform, PackUvs and Append then change a mesh in place. Pack a part's
 * uvs before appending it, because PackUvs remaps the whole mesh it is given.
 */
#include "art/MeshBuilder.hpp"

#include <algorithm>
#include <cmath>

#include <glm/gtc/matrix_transform.hpp>

namespace Velto::Art::MeshBuilder {

namespace {

constexpr float Tau = 6.28318530718f;

// A profile vertex's own normal in the (radius, height) plane, from the segment before or after it.
Vector2 SegmentNormal(const ProfilePoint& from, const ProfilePoint& to) {
    // The direction turned a quarter left, which points outwards only if the profile runs
    // downwards on its outer side: from (1, 1) to (1, 0) the normal is (1, 0).
    const Vector2 direction(to.Radius - from.Radius, to.Height - from.Height);
    const float length = glm::length(direction);
    return length > 0 ? Vector2(-direction.y, direction.x) / length : Vector2(0, 1);
}

} // namespace

Mesh Lathe(const std::vector<ProfilePoint>& profile, int segments, bool planarUvs) {
    // Split the profile into rows: a crease point gives two rows at the same place.
    struct Row {
        float Radius, Height;
        Vector2 Normal;
        float Along;
    };
    std::vector<Row> rows;
    float travelled = 0.0f;
    // The tiny start value keeps the planar uvs from dividing by zero when the whole profile lies
    // on the axis.
    float maxRadius = 1e-6f;
    for (size_t i = 0; i < profile.size(); ++i) {
        const ProfilePoint& point = profile[i];
        maxRadius = std::max(maxRadius, point.Radius);
        if (i > 0)
            travelled += glm::length(
                Vector2(point.Radius - profile[i - 1].Radius, point.Height - profile[i - 1].Height));
        const bool first = i == 0;
        const bool last = i + 1 == profile.size();
        // An end has one neighbour; the zero vector for the missing side leaves the other
        // segment's normal alone in the sum below. That is why a crease at an end needs no second
        // row.
        const Vector2 before = first ? Vector2(0) : SegmentNormal(profile[i - 1], point);
        const Vector2 after = last ? Vector2(0) : SegmentNormal(point, profile[i + 1]);
        if (point.Crease && !first && !last) {
            rows.push_back({point.Radius, point.Height, before, travelled});
            rows.push_back({point.Radius, point.Height, after, travelled});
        } else {
            rows.push_back({point.Radius, point.Height, glm::normalize(before + after), travelled});
        }
    }
    Mesh mesh;
    // The first and last columns share their place but not their u, 0 and 1, so the texture
    // doesn't run backwards across the seam.
    const int columns = segments + 1;
    for (const Row& row : rows)
        for (int s = 0; s < columns; ++s) {
            const float angle = Tau * static_cast<float>(s) / static_cast<float>(segments);
            const float c = std::cos(angle);
            const float sn = std::sin(angle);
            mesh.Positions.push_back({row.Radius * c, row.Height, row.Radius * sn});
            mesh.Normals.push_back(
                glm::normalize(Vector3(row.Normal.x * c, row.Normal.y, row.Normal.x * sn)));
            if (planarUvs)
                mesh.Uvs.push_back(
                    {0.5f + 0.5f * row.Radius * c / maxRadius, 0.5f + 0.5f * row.Radius * sn / maxRadius});
            else
                mesh.Uvs.push_back({static_cast<float>(s) / static_cast<float>(segments),
                                    1.0f - row.Along / std::max(travelled, 1e-6f)});
        }
    // The exact comparison below works because both rows of a crease are copied from one point; it
    // also skips a point given twice in a row.
    for (size_t r = 0; r + 1 < rows.size(); ++r) {
        // Two rows at one crease share their place; no band between them.
        if (rows[r].Radius == rows[r + 1].Radius && rows[r].Height == rows[r + 1].Height)
            continue;
        for (int s = 0; s < segments; ++s) {
            const auto a = static_cast<uint32_t>(r * columns + s);
            const uint32_t b = a + 1;
            const auto c = static_cast<uint32_t>((r + 1) * columns + s);
            const uint32_t d = c + 1;
            // Counter-clockwise seen from outside; skip the sliver at a pole.
            if (rows[r].Radius > 0.0f)
                mesh.Indices.insert(mesh.Indices.end(), {a, b, c});
            if (rows[r + 1].Radius > 0.0f)
                mesh.Indices.insert(mesh.Indices.end(), {b, d, c});
        }
    }
    return mesh;
}

Mesh Ball(int rings, int segments) {
    std::vector<ProfilePoint> profile;
    for (int i = 0; i <= rings; ++i) {
        const float angle = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        // The poles get an exact 0, since the sine of a rounded pi isn't quite zero; this puts the
        // whole row on the axis.
        profile.push_back({i == 0 || i == rings ? 0.0f : std::sin(angle), std::cos(angle)});
    }
    return Lathe(profile, segments);
}

Mesh Capsule(float length, float radius, int rings, int segments) {
    std::vector<ProfilePoint> profile;
    // A length under two radii leaves no straight part, and the result is a ball two radii high.
    const float straight = std::max(length - 2.0f * radius, 0.0f);
    for (int i = 0; i <= rings; ++i) {
        const float angle = glm::pi<float>() * static_cast<float>(i) / static_cast<float>(rings);
        // Only the upper half is lifted by the straight part, so the capsule stands on y = 0. With
        // length 0.34 and radius 0.075 the straight part is 0.19 and the top 0.075 + 0.075 + 0.19
        // = 0.34.
        const float y = radius * std::cos(angle) + (i <= rings / 2 ? radius + straight : radius);
        profile.push_back({i == 0 || i == rings ? 0.0f : radius * std::sin(angle), y});
        // The extra point is the lower cap's widest place; an even ring count puts the row before
        // it exactly at the upper cap's.
        if (i == rings / 2 && straight > 0.0f)
            profile.push_back({radius, radius});
    }
    return Lathe(profile, segments);
}

Mesh Box(Vector3 size) {
    Mesh mesh;
    const Vector3 half = size * 0.5f;
    const Vector3 axes[3] = {{1, 0, 0}, {0, 1, 0}, {0, 0, 1}};
    for (int axis = 0; axis < 3; ++axis)
        for (float sign : {-1.0f, 1.0f}) {
            const Vector3 normal = axes[axis] * sign;
            const Vector3 u = axes[(axis + 1) % 3] * (sign > 0 ? 1.0f : -1.0f);
            // This makes u, v and the normal right-handed, so the corners below run
            // counter-clockwise seen from outside for both signs.
            const Vector3 v = glm::cross(normal, u);
            const auto base = static_cast<uint32_t>(mesh.Positions.size());
            const Vector2 corners[4] = {{-1, -1}, {1, -1}, {1, 1}, {-1, 1}};
            for (const Vector2& corner : corners) {
                mesh.Positions.push_back((normal + u * corner.x + v * corner.y) * half);
                mesh.Normals.push_back(normal);
                mesh.Uvs.push_back(corner * 0.5f + Vector2(0.5f));
            }
            mesh.Indices.insert(mesh.Indices.end(), {base, base + 1, base + 2, base, base + 2, base + 3});
        }
    return mesh;
}

void Transform(Mesh& mesh, const Engine::Matrix4& transform) {
    // The inverse transpose keeps normals perpendicular to the surface under uneven scaling. It
    // needs an invertible transform, so no scale may be zero.
    const glm::mat3 normalMatrix = glm::transpose(glm::inverse(glm::mat3(transform)));
    for (Vector3& position : mesh.Positions)
        position = Vector3(transform * Engine::Vector4(position, 1.0f));
    for (Vector3& normal : mesh.Normals)
        normal = glm::normalize(normalMatrix * normal);
    // A mirroring transform turns the winding inside out.
    if (glm::determinant(glm::mat3(transform)) < 0.0f)
        for (size_t i = 0; i + 2 < mesh.Indices.size(); i += 3)
            std::swap(mesh.Indices[i + 1], mesh.Indices[i + 2]);
}

Engine::Matrix4 Along(Vector3 a, Vector3 b) {
    const Vector3 up(0, 1, 0);
    // The points must differ, or there is no direction to normalise.
    const Vector3 direction = glm::normalize(b - a);
    Engine::Matrix4 turn(1.0f);
    const float cosine = glm::dot(up, direction);
    // Close to straight up the cross product vanishes and no turn is needed. Close to straight
    // down it vanishes too, so the x axis stands in for a half turn.
    if (cosine < 0.9999f) {
        const Vector3 axis = cosine > -0.9999f ? glm::normalize(glm::cross(up, direction)) : Vector3(1, 0, 0);
        turn = glm::rotate(Engine::Matrix4(1.0f), std::acos(std::clamp(cosine, -1.0f, 1.0f)), axis);
    }
    return glm::translate(Engine::Matrix4(1.0f), a) * turn;
}

Engine::Matrix4 Place(Vector3 position, Vector3 scale, Vector3 eulerDegrees) {
    Engine::Matrix4 m = glm::translate(Engine::Matrix4(1.0f), position);
    m *= glm::mat4_cast(Engine::MathOps::FromEuler(eulerDegrees));
    // Scaling is multiplied on last and so acts first: a part is stretched along its own axes,
    // then turned, then moved.
    return glm::scale(m, scale);
}

void PackUvs(Mesh& mesh, Vector2 min, Vector2 max) {
    // Expects uvs in 0..1; the hand's third finger, packed into u 0.4..0.6, turns u = 0.5 into 0.5
    // and u = 1 into 0.6.
    for (Vector2& uv : mesh.Uvs)
        uv = min + uv * (max - min);
}

void Append(Mesh& into, const Mesh& part) {
    // Read before the vertices go in: with 187 vertices present, the part's index 0 becomes 187.
    // The part must be a different mesh from the target, whose lists grow while the part is read.
    const auto base = static_cast<uint32_t>(into.Positions.size());
    into.Positions.insert(into.Positions.end(), part.Positions.begin(), part.Positions.end());
    into.Normals.insert(into.Normals.end(), part.Normals.begin(), part.Normals.end());
    into.Uvs.insert(into.Uvs.end(), part.Uvs.begin(), part.Uvs.end());
    for (uint32_t index : part.Indices)
        into.Indices.push_back(base + index);
}

} // namespace Velto::Art::MeshBuilder
