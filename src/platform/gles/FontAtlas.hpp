// A TrueType face baked once into a single-channel GPU atlas (printable ASCII and Latin-1), with the
// metrics the UI pass lays labels out by.
#pragma once

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

#include "platform/gles/GlesApi.hpp"

namespace Engine {

class FontAtlas {
public:
    struct Glyph {
        // Pixels at the bake size, from the pen position on the baseline; y grows downwards.
        float X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
        float U0 = 0, V0 = 0, U1 = 0, V1 = 0;
        float Advance = 0;
    };

    // Needs a current GL context. On failure the error names the file and what went wrong.
    static std::unique_ptr<FontAtlas> Load(const std::string& path, std::string& error);
    ~FontAtlas();
    FontAtlas(const FontAtlas&) = delete;
    FontAtlas& operator=(const FontAtlas&) = delete;

    // The glyph of a code point, or of '?' for one the atlas lacks.
    const Glyph& Find(uint32_t codepoint) const;
    // Pixel height the atlas was baked at; ascent and descent (negative) in the same pixels.
    float BakeSize() const { return _bakeSize; }
    float Ascent() const { return _ascent; }
    float Descent() const { return _descent; }
    GLuint Texture() const { return _texture; }

    // The faces' file names in the font folder the renderer is given, by style (regular, bold, italic,
    // bold italic).
    static constexpr const char* FaceFiles[4] = {"DejaVuSans.ttf", "DejaVuSans-Bold.ttf",
                                                 "DejaVuSans-Oblique.ttf", "DejaVuSans-BoldOblique.ttf"};

private:
    FontAtlas() = default;
    std::vector<Glyph> _glyphs; // code points FirstCodepoint .. FirstCodepoint + size - 1
    float _bakeSize = 0;
    float _ascent = 0;
    float _descent = 0;
    GLuint _texture = 0;
};

} // namespace Engine
