// GPU buffers of the render model's meshes (interleaved position, normal, uv), rebuilt when a mesh's
// version moves on; buffers of meshes that have gone are released.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/Ref.hpp"
#include "platform/gles/GlesApi.hpp"

namespace Engine {

class Mesh;

class GpuMeshCache {
public:
    GpuMeshCache() = default;
    ~GpuMeshCache();
    GpuMeshCache(const GpuMeshCache&) = delete;
    GpuMeshCache& operator=(const GpuMeshCache&) = delete;

    void BeginFrame();
    // Binds the mesh's vertex array and returns its index count (0: nothing to draw, e.g. an invalid mesh).
    int Bind(const Mesh& mesh);

private:
    struct Entry {
        Ref<Mesh> Source;
        GLuint VertexArray = 0;
        GLuint Vertices = 0;
        GLuint Indices = 0;
        uint64_t Version = 0;
        int IndexCount = 0;
    };
    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);
    std::unordered_map<const Mesh*, Entry> _entries;
};

} // namespace Engine
