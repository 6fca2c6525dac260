/*
 * Keeps one GPU texture per source texture, keyed by address, plus a white texel that stands in
 * for a null one. BeginFrame comes first in a frame: it drops dead entries and sets the counter
 * that uploads add to. Bind then leaves the wanted texture bound to the active unit, sending its
 * pixels only when the version differs.
 */
#include "platform/gles/GpuTextureCache.hpp"

#include "platform/render/Texture.hpp"

namespace Engine {

namespace {

// Returns with the new texture still bound, which the uploads after it rely on. Only level 0 is
// ever filled, so the minifying filter must not be a mipmap one: GL's default would leave the
// texture incomplete.
GLuint CreateTexture() {
    GLuint name = 0;
    glGenTextures(1, &name);
    glBindTexture(GL_TEXTURE_2D, name);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return name;
}

} // namespace

GpuTextureCache::GpuTextureCache() {
    _white = CreateTexture();
    const uint8_t white[4] = {255, 255, 255, 255};
    glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, 1, 1, 0, GL_RGBA, GL_UNSIGNED_BYTE, white);
}

GpuTextureCache::~GpuTextureCache() {
    for (auto& [texture, entry] : _entries)
        glDeleteTextures(1, &entry.Name);
    glDeleteTextures(1, &_white);
}

void GpuTextureCache::BeginFrame(RenderStats& stats) {
    // The pointer is kept, so the stats object must outlive the Bind calls that follow.
    _stats = &stats;
    // A texture's address can be reused by a new one after it dies, so entries are checked through their
    // weak reference rather than trusted by address.
    for (auto it = _entries.begin(); it != _entries.end();) {
        if (it->second.Source.IsAbsent()) {
            glDeleteTextures(1, &it->second.Name);
            it = _entries.erase(it);
        } else {
            ++it;
        }
    }
}

GLuint GpuTextureCache::Bind(const Texture* texture) {
    if (texture == nullptr) {
        glBindTexture(GL_TEXTURE_2D, _white);
        return _white;
    }
    Entry& entry = _entries[texture];
    if (entry.Name != 0 && entry.Source.Get() != texture) {
        // A new texture at the address of one that died this frame: start over with the old GPU name.
        entry.Version = 0;
        // Width 0 differs from a real texture's width, so the upload below allocates storage
        // afresh instead of writing into the old size.
        entry.Width = 0;
        entry.Source = Ref<Texture>(const_cast<Texture*>(texture));
    }
    if (entry.Name == 0) {
        entry.Source = Ref<Texture>(const_cast<Texture*>(texture));
        entry.Name = CreateTexture();
    } else {
        glBindTexture(GL_TEXTURE_2D, entry.Name);
    }
    if (entry.Version != texture->GetVersion()) {
        // RGBA rows are multiples of 4 bytes (3 pixels are 12), so this alignment reads them
        // without padding at any width. Left at 8, those 12 bytes would be read as 16.
        glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
        const void* pixels = texture->Pixels().data();
        if (entry.Width != texture->GetWidth() || entry.Height != texture->GetHeight()) {
            glTexImage2D(GL_TEXTURE_2D, 0, GL_RGBA8, texture->GetWidth(), texture->GetHeight(), 0, GL_RGBA,
                         GL_UNSIGNED_BYTE, pixels);
            entry.Width = texture->GetWidth();
            entry.Height = texture->GetHeight();
        } else {
            // With the size unchanged the existing storage is overwritten rather than allocated
            // again.
            glTexSubImage2D(GL_TEXTURE_2D, 0, 0, 0, entry.Width, entry.Height, GL_RGBA, GL_UNSIGNED_BYTE,
                            pixels);
        }
        entry.Version = texture->GetVersion();
        const_cast<Texture*>(texture)->ClearDirty();
        if (_stats != nullptr)
            ++_stats->TextureUploads;
    }
    return entry.Name;
}

} // namespace Engine
