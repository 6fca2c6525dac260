/*
 * Converts colours between float channels and bytes, and stores an image as one row-by-row array
 * that the constructors size to the clamped width times height, so a bounds-checked (x, y) maps
 * straight to an element.
 */
#include "platform/render/Texture.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

namespace Engine {

namespace {
uint8_t ToByte(float channel) {
    // Clamping first keeps the rounded value within 0 to 255, so the cast cannot wrap; 0.5 becomes
    // 127.5, which rounds to 128.
    return static_cast<uint8_t>(std::lround(std::clamp(channel, 0.0f, 1.0f) * 255.0f));
}
} // namespace

Rgba8 Rgba8::FromColor(const Color& color) {
    return {ToByte(color.R), ToByte(color.G), ToByte(color.B), ToByte(color.A)};
}

Color Rgba8::ToColor() const {
    auto channel = [](uint8_t value) { return static_cast<float>(value) / 255.0f; };
    return {channel(R), channel(G), channel(B), channel(A)};
}

// _width and _height are declared before _pixels, so the count uses the clamped sizes: 0 x 4
// allocates 4 pixels.
Texture::Texture(int width, int height, Rgba8 fill)
    : _width(std::max(width, 1)), _height(std::max(height, 1)),
      _pixels(static_cast<size_t>(_width) * static_cast<size_t>(_height), fill) {}

Texture::Texture(int width, int height, std::vector<Rgba8> pixels)
    : _width(std::max(width, 1)), _height(std::max(height, 1)), _pixels(std::move(pixels)) {
    _pixels.resize(static_cast<size_t>(_width) * static_cast<size_t>(_height), Rgba8{0, 0, 0, 0});
}

Rgba8 Texture::GetPixel(int x, int y) const {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return {0, 0, 0, 0};
    // With a width of 4, (1, 2) is element 2 * 4 + 1 = 9.
    return _pixels[static_cast<size_t>(y) * _width + x];
}

void Texture::SetPixel(int x, int y, Rgba8 value) {
    if (x < 0 || y < 0 || x >= _width || y >= _height)
        return;
    _pixels[static_cast<size_t>(y) * _width + x] = value;
    // Ignored writes never get here, but rewriting the same value still counts as a change.
    MarkChanged();
}

void Texture::Fill(Rgba8 value) {
    std::fill(_pixels.begin(), _pixels.end(), value);
    MarkChanged();
}

} // namespace Engine
