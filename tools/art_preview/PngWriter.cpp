/*
 * Turns textures into PNG files and composes several textures into one sheet. Textures keep row 0
 * at the bottom while PNG rows start at the top, so WritePng flips rows on output and Grid places
 * its first row of cells at the highest y.
 */
#include "PngWriter.hpp"

#include <algorithm>

#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>

namespace ArtPreview {

bool WritePng(const Engine::Texture& texture, const std::string& path) {
    const int width = texture.GetWidth();
    const int height = texture.GetHeight();
    std::vector<Engine::Rgba8> rows(static_cast<size_t>(width) * height);
    bool opaque = true;
    for (int y = 0; y < height; ++y)
        for (int x = 0; x < width; ++x) {
            const Engine::Rgba8 pixel = texture.GetPixel(x, y);
            // One pixel that is not fully opaque is enough to keep the alpha channel for the whole
            // picture.
            opaque = opaque && pixel.A == 255;
            rows[static_cast<size_t>(height - 1 - y) * width + x] = pixel;
        }
    // A global of stb_image_write, so the level also holds for later writes in the process.
    stbi_write_png_compression_level = 9;
    if (!opaque)
        return stbi_write_png(path.c_str(), width, height, 4, rows.data(), width * 4) != 0;
    // A picture with no see-through pixel is written without its alpha: a quarter smaller, the same picture.
    std::vector<uint8_t> rgb;
    rgb.reserve(rows.size() * 3);
    for (const Engine::Rgba8& pixel : rows)
        rgb.insert(rgb.end(), {pixel.R, pixel.G, pixel.B});
    return stbi_write_png(path.c_str(), width, height, 3, rgb.data(), width * 3) != 0;
}

Engine::Texture Grid(const std::vector<const Engine::Texture*>& pictures, int columns, int cell,
                     Engine::Rgba8 backdrop) {
    const int count = static_cast<int>(pictures.size());
    // Rounds up: 9 pictures in 4 columns give (9 + 3) / 4 = 3 rows. An empty list still gets one
    // row of backdrop; columns must be above zero.
    const int rowsOfCells = std::max(1, (count + columns - 1) / columns);
    Engine::Texture sheet(columns * cell, rowsOfCells * cell, backdrop);
    for (int i = 0; i < count; ++i) {
        const Engine::Texture& picture = *pictures[static_cast<size_t>(i)];
        const int cellX = (i % columns) * cell;
        // Row 0 of the grid at the top of the sheet.
        const int cellY = (rowsOfCells - 1 - i / columns) * cell;
        for (int y = 0; y < cell; ++y)
            for (int x = 0; x < cell; ++x) {
                // Takes the nearest pixel and scales each axis on its own, so a picture that is
                // not square is stretched to fill the cell.
                const Engine::Rgba8 source =
                    picture.GetPixel(x * picture.GetWidth() / cell, y * picture.GetHeight() / cell);
                const Engine::Rgba8 under = sheet.GetPixel(cellX + x, cellY + y);
                const int a = source.A;
                auto blend = [&](uint8_t s, uint8_t d) {
                    return static_cast<uint8_t>((s * a + d * (255 - a)) / 255);
                };
                sheet.SetPixel(
                    cellX + x, cellY + y,
                    {blend(source.R, under.R), blend(source.G, under.G), blend(source.B, under.B), 255});
            }
    }
    return sheet;
}

} // namespace ArtPreview
