// GPU copies of the render model's textures, refreshed when a texture's version moved on, at most once
// per frame; copies of textures that have gone are released.
#pragma once

#include <cstdint>
#include <unordered_map>

#include "platform/Ref.hpp"
#include "platform/gles/GlesApi.hpp"
#include "platform/gles/RenderStats.hpp"

namespace Engine {

class Texture;

class GpuTextureCache {
public:
    GpuTextureCache();
    ~GpuTextureCache();
    GpuTextureCache(const GpuTextureCache&) = delete;
    GpuTextureCache& operator=(const GpuTextureCache&) = delete;

    // Starts a frame: drops the copies of textures that no longer exist.
    void BeginFrame(RenderStats& stats);
    // The texture's GPU name, uploaded first when new or changed; a plain white texel for none.
    GLuint Bind(const Texture* texture);
    GLuint White() const { return _white; }
    int Size() const { return static_cast<int>(_entries.size()); }

private:
    struct Entry {
        Ref<Texture> Source;
        GLuint Name = 0;
        uint64_t Version = 0;
        int Width = 0;
        int Height = 0;
    };
    std::unordered_map<const Texture*, Entry> _entries;
    GLuint _white = 0;
    RenderStats* _stats = nullptr;
};

} // namespace Engine
