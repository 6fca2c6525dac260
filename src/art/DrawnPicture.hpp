// A picture as the generators draw it: plain pixels, which any thread may make. Only the main thread turns
// them into an engine texture, since textures are engine objects.
#pragma once

#include <memory>
#include <vector>

#include "platform/render/Texture.hpp"

namespace Velto::Art {

struct DrawnPicture {
    int Width = 0;
    int Height = 0;
    // Rows bottom first, as a texture's.
    std::vector<Engine::Rgba8> Pixels;

    // The pixels as a texture, moved without a copy: this picture is left empty.
    std::unique_ptr<Engine::Texture> TakeTexture() {
        return std::make_unique<Engine::Texture>(Width, Height, std::move(Pixels));
    }
};

} // namespace Velto::Art
