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
    struct Bound {
        int IndexCount = 0; // 0: nothing to draw, e.g. an invalid mesh
        // Closed, every triangle wound clockwise seen from outside: its back faces are never seen, so
        // they may be culled.
        bool Closed = false;
    };
    // Binds the mesh's vertex array.
    Bound Bind(const Mesh& mesh);

    // Whether every edge of the mesh (by position, so split vertices of flat shading count as one) is
    // shared by exactly one other triangle running it the other way, and every triangle's winding agrees
    // with its vertex normals.
    static bool IsClosedAndOutward(const Mesh& mesh);

private:
    struct Entry {
        Ref<Mesh> Source;
        GLuint VertexArray = 0;
        GLuint Vertices = 0;
        GLuint Indices = 0;
        uint64_t Version = 0;
        int IndexCount = 0;
        bool Closed = false;
    };
    void Upload(const Mesh& mesh, Entry& entry);
    static void Release(Entry& entry);
    std::unordered_map<const Mesh*, Entry> _entries;
};

} // namespace Engine
