// A picture read back from the GPU (rows bottom first, as GL and the render model keep them), with PNG
// writing and reading for screenshots and reference comparisons.
#pragma once

#include <optional>
#include <string>
#include <vector>

#include "platform/render/Texture.hpp"

namespace Engine {

struct FrameImage {
    int Width = 0;
    int Height = 0;
    std::vector<Rgba8> Pixels;

    // (0, 0) is the bottom-left pixel; outside reads give transparent black.
    Rgba8 At(int x, int y) const;

    // The framebuffer's pixels in the rectangle, from the bound read framebuffer.
    static FrameImage ReadBack(unsigned framebuffer, int width, int height);

    // False with the reason (naming the file) when the file cannot be written.
    bool WritePng(const std::string& path, std::string& error) const;
    // None with the reason when the file is missing or not an image.
    static std::optional<FrameImage> ReadPng(const std::string& path, std::string& error);
};

} // namespace Engine
