/*
 * Reads a TrueType file, packs a fixed range of code points into one image with stb_truetype and
 * uploads it as a GL texture. Load does its checked steps first, so a failure it reports comes
 * before any GL object exists. The glyph table is indexed by code point minus FirstCodepoint,
 * which Find relies on.
 */
#include "platform/gles/FontAtlas.hpp"

#include <fstream>
#include <iterator>

// Kept private to this file so another part of the program can carry its own copy.
#define STBTT_STATIC
#define STB_TRUETYPE_IMPLEMENTATION
#include <stb/stb_truetype.h>

namespace Engine {

namespace {

// The range 32 to 255 gives 224 table entries. It must keep '?' (63) inside, since Find falls back
// to it.
constexpr uint32_t FirstCodepoint = 32;
constexpr uint32_t LastCodepoint = 255;
constexpr int AtlasWidth = 2048;
constexpr int AtlasHeight = 1024;
constexpr float BakePixels = 56.0f;

} // namespace

std::unique_ptr<FontAtlas> FontAtlas::Load(const std::string& path, std::string& error) {
    std::ifstream file(path, std::ios::binary);
    if (!file) {
        error = "font '" + path + "' cannot be opened";
        return nullptr;
    }
    std::vector<unsigned char> data((std::istreambuf_iterator<char>(file)), std::istreambuf_iterator<char>());
    // This keeps a pointer into data, so data must outlive the metric calls below.
    stbtt_fontinfo info;
    if (data.empty() ||
        stbtt_InitFont(&info, data.data(), stbtt_GetFontOffsetForIndex(data.data(), 0)) == 0) {
        error = "font '" + path + "' is not a TrueType font";
        return nullptr;
    }
    std::vector<unsigned char> pixels(static_cast<size_t>(AtlasWidth) * AtlasHeight);
    const int count = static_cast<int>(LastCodepoint - FirstCodepoint + 1);
    std::vector<stbtt_packedchar> packed(static_cast<size_t>(count));
    stbtt_pack_context pack;
    // The 0 means rows without gaps; the 1 is the pixel of padding that keeps linear filtering
    // from picking up a neighbouring glyph.
    if (stbtt_PackBegin(&pack, pixels.data(), AtlasWidth, AtlasHeight, 0, 1, nullptr) == 0) {
        error = "font '" + path + "': the glyph atlas cannot be set up";
        return nullptr;
    }
    // Must come before the range is packed. Glyphs are stored at twice the resolution each way,
    // while their quads stay in pixels at the bake size.
    stbtt_PackSetOversampling(&pack, 2, 2);
    const int ok = stbtt_PackFontRange(&pack, data.data(), 0, BakePixels, static_cast<int>(FirstCodepoint),
                                       count, packed.data());
    stbtt_PackEnd(&pack);
    if (ok == 0) {
        error = "font '" + path + "': the glyphs do not fit the atlas";
        return nullptr;
    }

    std::unique_ptr<FontAtlas> atlas(new FontAtlas());
    atlas->_bakeSize = BakePixels;
    int ascent = 0, descent = 0, gap = 0;
    stbtt_GetFontVMetrics(&info, &ascent, &descent, &gap);
    // This scale maps ascent minus descent to BakePixels, so the two stored values lie 56 pixels
    // apart.
    const float scale = stbtt_ScaleForPixelHeight(&info, BakePixels);
    atlas->_ascent = static_cast<float>(ascent) * scale;
    atlas->_descent = static_cast<float>(descent) * scale;
    atlas->_glyphs.resize(static_cast<size_t>(count));
    for (int i = 0; i < count; ++i) {
        // The pen starts at 0 for each glyph, so the quad is relative to it and x ends up as the
        // advance. The final 0 in the call leaves positions unrounded.
        float x = 0, y = 0;
        stbtt_aligned_quad quad;
        stbtt_GetPackedQuad(packed.data(), AtlasWidth, AtlasHeight, i, &x, &y, &quad, 0);
        // Atlas row 0 is its top, uploaded as the texture's bottom row, so v is taken as is.
        atlas->_glyphs[static_cast<size_t>(i)] =
            Glyph{quad.x0, quad.y0, quad.x1, quad.y1, quad.s0, quad.t0, quad.s1, quad.t1, x};
    }
    glGenTextures(1, &atlas->_texture);
    glBindTexture(GL_TEXTURE_2D, atlas->_texture);
    glPixelStorei(GL_UNPACK_ALIGNMENT, 1);
    glTexImage2D(GL_TEXTURE_2D, 0, GL_R8, AtlasWidth, AtlasHeight, 0, GL_RED, GL_UNSIGNED_BYTE,
                 pixels.data());
    glPixelStorei(GL_UNPACK_ALIGNMENT, 4);
    // GL's default minifying filter expects mipmaps; none are made here, so without this the
    // texture would be incomplete.
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MIN_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_MAG_FILTER, GL_LINEAR);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_S, GL_CLAMP_TO_EDGE);
    glTexParameteri(GL_TEXTURE_2D, GL_TEXTURE_WRAP_T, GL_CLAMP_TO_EDGE);
    return atlas;
}

FontAtlas::~FontAtlas() {
    if (_texture != 0)
        glDeleteTextures(1, &_texture);
}

const FontAtlas::Glyph& FontAtlas::Find(uint32_t codepoint) const {
    // 127 to 159 are control codes, so they become '?' too, which is entry 63 - 32 = 31.
    if (codepoint < FirstCodepoint || codepoint > LastCodepoint || (codepoint >= 127 && codepoint < 160))
        codepoint = '?';
    return _glyphs[codepoint - FirstCodepoint];
}

} // namespace Engine
