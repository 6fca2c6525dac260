/*
 * Keeps a vertex array, a vertex buffer and an index buffer on the GPU for each mesh, keyed by the
 * mesh's address. BeginFrame frees entries whose mesh is gone; Bind then finds or makes an entry,
 * has Upload refill it when the version differs, and leaves the vertex array bound for the
 * caller's draw. The GL context must be current throughout, the destructor included.
 */
#include "platform/gles/GpuMeshCache.hpp"

#include <vector>

#include "platform/render/Mesh.hpp"

namespace Engine {

GpuMeshCache::~GpuMeshCache() {
    for (auto& [mesh, entry] : _entries)
        Release(entry);
}

// GL ignores the name 0 when deleting, so an entry that was never filled can pass through here.
// The reset to zero names makes the next Upload generate new ones.
void GpuMeshCache::Release(Entry& entry) {
    glDeleteVertexArrays(1, &entry.VertexArray);
    glDeleteBuffers(1, &entry.Vertices);
    glDeleteBuffers(1, &entry.Indices);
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

int GpuMeshCache::Bind(const Mesh& mesh) {
    Entry& entry = _entries[&mesh];
    // A new mesh may sit at a dead one's address with the same version number, so the reference is
    // compared before the version.
    if (entry.Source.Get() != &mesh) {
        Release(entry);
        entry.Source = Ref<Mesh>(const_cast<Mesh*>(&mesh));
    }
    if (entry.VertexArray == 0 || entry.Version != mesh.GetVersion())
        Upload(mesh, entry);
    glBindVertexArray(entry.VertexArray);
    return entry.IndexCount;
}

void GpuMeshCache::Upload(const Mesh& mesh, Entry& entry) {
    if (entry.VertexArray == 0) {
        glGenVertexArrays(1, &entry.VertexArray);
        glGenBuffers(1, &entry.Vertices);
        glGenBuffers(1, &entry.Indices);
    }
    entry.Version = mesh.GetVersion();
    // Version and zero count are stored before the validity check, so an invalid mesh draws
    // nothing and is not retried until its version changes.
    entry.IndexCount = 0;
    glBindVertexArray(entry.VertexArray);
    if (!mesh.IsValid())
        return;
    const size_t count = mesh.Positions.size();
    std::vector<float> interleaved;
    interleaved.reserve(count * 8);
    for (size_t i = 0; i < count; ++i) {
        const Vector3& p = mesh.Positions[i];
        const Vector3 n = mesh.Normals.empty() ? Vector3(0, 1, 0) : mesh.Normals[i];
        const Vector2 uv = mesh.Uvs.empty() ? Vector2(0, 0) : mesh.Uvs[i];
        interleaved.insert(interleaved.end(), {p.x, p.y, p.z, n.x, n.y, n.z, uv.x, uv.y});
    }
    glBindBuffer(GL_ARRAY_BUFFER, entry.Vertices);
    glBufferData(GL_ARRAY_BUFFER, static_cast<GLsizeiptr>(interleaved.size() * sizeof(float)),
                 interleaved.data(), GL_STATIC_DRAW);
    // The vertex array bound above records this binding, so drawing later needs only that array.
    glBindBuffer(GL_ELEMENT_ARRAY_BUFFER, entry.Indices);
    glBufferData(GL_ELEMENT_ARRAY_BUFFER, static_cast<GLsizeiptr>(mesh.Indices.size() * sizeof(uint32_t)),
                 mesh.Indices.data(), GL_STATIC_DRAW);
    const GLsizei stride = 8 * sizeof(float);
    glEnableVertexAttribArray(0);
    glVertexAttribPointer(0, 3, GL_FLOAT, GL_FALSE, stride, nullptr);
    glEnableVertexAttribArray(1);
    glVertexAttribPointer(1, 3, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(3 * sizeof(float)));
    glEnableVertexAttribArray(2);
    glVertexAttribPointer(2, 2, GL_FLOAT, GL_FALSE, stride, reinterpret_cast<const void*>(6 * sizeof(float)));
    entry.IndexCount = static_cast<int>(mesh.Indices.size());
}

} // namespace Engine
