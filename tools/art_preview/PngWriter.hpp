// Writes textures as PNG files (top row first, as image viewers expect) and lays pictures out in a grid.
#pragma once

#include <string>
#include <vector>

#include "platform/render/Texture.hpp"

namespace ArtPreview {

// False when the file could not be written.
bool WritePng(const Engine::Texture& texture, const std::string& path);
// The pictures side by side, `columns` to a row, each scaled to `cell` pixels, over a backdrop colour.
Engine::Texture Grid(const std::vector<const Engine::Texture*>& pictures, int columns, int cell,
                     Engine::Rgba8 backdrop);

} // namespace ArtPreview
