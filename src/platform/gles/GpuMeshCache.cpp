/*
 * Keeps a vertex array with its vertex and index buffers for each mesh address, filled when the
 * mesh is bound rather than when it appears. Bind looks up the entry, discards it if the address
 * now belongs to another mesh, uploads if the version differs and leaves the vertex array bound
 * for the caller's draw. BeginFrame sweeps out entries whose mesh has gone. Every upload also
 * tests whether the surface is closed, so that cost is paid once per version and not per draw. The
 * context must be current throughout, even in the destructor.
 */
#include "platform/gles/GpuMeshCache.hpp"

#include <algorithm>
#include <array>
#include <cmath>
#include <glm/glm.hpp>
#include <map>
#include <utility>
#include <vector>

#include "platform/render/Mesh.hpp"

namespace Engine {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, entry] : _entries)
        Release(entry);
}

void GpuMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.VertexArray);
    glDeleteBuffers(1, &entry.Vertices);
    glDeleteBuffers(1, &entry.Indices);
    // Zeroing the names makes Bind upload afresh; it also clears Source, so Bind sets Source only
    // after releasing. GL ignores deletes of name 0, so a new entry passes through unharmed.
    entry = Entry{};
}

void GpuMeshCache::BeginFrame() {
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.Source.IsAbsent()) {
            Release(it->second);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

GpuMeshCache::Bound GpuMeshCache::Bind(const Mesh& mesh) {
    Entry& entry = _entries[&mesh];
    if (entry.Source.Get() != &mesh) {
        Release(entry);
        entry.Source = Ref<Mesh>(const_cast<Mesh*>(&mesh));
    }
    // Any difference counts, not just a higher version.
    if (entry.VertexArray == 0 || entry.Version != mesh.GetVersion())
        Upload(mesh, entry);
    glBindVertexArray(entry.VertexArray);
    return {entry.IndexCount, entry.Closed};
}

bool GpuMeshCache::IsClosedAndOutward(const Mesh& mesh) {
    if (mesh.Indices.empty() || mesh.Indices.size() % 3 != 0 || mesh.Normals.size() != mesh.Positions.size())
        return false;
    // Positions snapped to a fine grid, so the copies of a corner split for flat shading meet.
    const auto key = [&](uint32_t index) {
        const Vector3& p = mesh.Positions[index];
        // Steps of 0.0001: 1.0 and 1.00004 both become 10000, while 1.00006 becomes 10001.
        const auto snap = [](float v) { return static_cast<int64_t>(std::llround(v * 1e4f)); };
        return std::array<int64_t, 3>{snap(p.x), snap(p.y), snap(p.z)};
    };
    std::map<std::pair<std::array<int64_t, 3>, std::array<int64_t, 3>>, int> edges;
    for (size_t i = 0; i < mesh.Indices.size(); i += 3) {
        const uint32_t a = mesh.Indices[i], b = mesh.Indices[i + 1], c = mesh.Indices[i + 2];
        // The game winds front faces clockwise seen from outside, so this normal of a triangle points out.
        const Vector3 face =
            glm::cross(mesh.Positions[c] - mesh.Positions[a], mesh.Positions[b] - mesh.Positions[a]);
        // A triangle with no area (a sphere's pole) shows nothing either way round.
        const bool flat = glm::dot(face, face) < 1e-12f;
        // Only the sign matters, so the summed normals need no scaling. A sum at right angles to
        // the face gives 0 and counts as disagreement.
        if (!flat && glm::dot(face, mesh.Normals[a] + mesh.Normals[b] + mesh.Normals[c]) <= 0.0f)
            return false;
        for (const auto& [from, to] : {std::pair{a, b}, std::pair{b, c}, std::pair{c, a}}) {
            // Each directed edge counts up; its reverse counts down; a closed surface sums to zero.
            const auto f = key(from), t = key(to);
            // An edge shrunk to a point has no direction to count; the triangle's other two edges
            // then cancel each other.
            if (f == t)
                continue;
            // The smaller end comes first, so both directions share one entry: P to Q adds 1, the
            // neighbour's Q to P takes it back to 0. A border edge stays at 1 or -1.
            if (f < t)
                ++edges[{f, t}];
            else
                --edges[{t, f}];
        }
    }
    return std::all_of(edges.begin(), edges.end(), [](const auto& edge) { return edge.second == 0; });
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    if (entry.VertexArray == 0) {
        glGenVertexArrays(1, &entry.VertexArray);
        glGenBuffers(1, &entry.Vertices);
        glGenBuffers(1, &entry.Indices);
    }
    entry.Version = mesh.GetVersion();
    entry.IndexCount = 0;
    glBindVertexArray(entry.VertexArray);
    // The version is already recorded, so an invalid mesh is not tried again until it changes; its
    // count of 0 tells the caller to draw nothing.
    if (!mesh.IsValid())
        return;
    const size_t count = mesh.Positions.size();
    std::vector<float> interleaved;
    interleaved.reserve(count * 8);
    for (size_t i = 0; i < count; ++i) {
        const Vector3& p = mesh.Positions[i];
        // Missing normals point up and missing uvs are zero, so the layout stays at eight floats
        // per vertex.
        const Vector3 n = mesh.Normals.empty() ? Vector3(0, 1, 0) : mesh.Normals[i];
        const Vector2 uv = mesh.Uvs.empty() ? Vector2(0, 0) : mesh.Uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindBuffer(GL_ARRAY_BUFFER, entry.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The vertex array remembers this binding, so it must be bound before this call.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    // Each pointer captures the array buffer bound now. Within the 32-byte stride, position starts
    // at byte 0, normal at 12 and uv at 24.
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    entry.IndexCount = static_cast<int>(mesh.Indices.size());
    entry.Closed = IsClosedAndOutward(mesh);
}

} // namespace Engine
