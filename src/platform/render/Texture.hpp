// A CPU-side RGBA8 image that renderers sample; its version tells the later GPU upload when to refresh.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Object.hpp"

namespace Engine {

struct Rgba8 {
    uint8_t R = 255, G = 255, B = 255, A = 255;
    bool operator==(const Rgba8&) const = default;
    static Rgba8 FromColor(const Color& color);
    Color ToColor() const;
};

class Texture : public Object {
public:
    // A width x height image filled with one colour; sizes below 1 become 1.
    Texture(int width, int height, Rgba8 fill = {});
    // An image of pixels made elsewhere (rows bottom first), taken over without a copy; a list of another
    // length than width x height is cut or padded with transparent black.
    Texture(int width, int height, std::vector<Rgba8> pixels);
    Texture(const Texture& other) = default;

    int GetWidth() const { return _width; }
    int GetHeight() const { return _height; }

    // Pixel (x, y) with y = 0 the bottom row, as UV (0, 0) is the bottom-left corner. Out of range reads
    // give transparent black and writes are ignored.
    Rgba8 GetPixel(int x, int y) const;
    void SetPixel(int x, int y, Rgba8 value);
    void Fill(Rgba8 value);

    // Rows bottom first, four bytes per pixel. Whoever writes through Pixels() calls MarkChanged().
    std::vector<Rgba8>& Pixels() { return _pixels; }
    const std::vector<Rgba8>& Pixels() const { return _pixels; }

    // Every change bumps the version and sets the dirty flag; the uploader clears the flag once it has
    // copied the image to the GPU.
    void MarkChanged() {
        ++_version;
        _dirty = true;
    }
    uint64_t GetVersion() const { return _version; }
    bool IsDirty() const { return _dirty; }
    void ClearDirty() { _dirty = false; }

private:
    int _width;
    int _height;
    std::vector<Rgba8> _pixels;
    uint64_t _version = 1;
    bool _dirty = true;
};

} // namespace Engine
