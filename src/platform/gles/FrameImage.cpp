/*
 * Moves RGBA pictures between a framebuffer, memory and PNG files. Pixels holds Width * Height
 * entries row by row from the bottom, the order glReadPixels delivers. PNG files start at the top,
 * so WritePng and ReadPng both flip the rows, and a picture that is written and read back keeps
 * its orientation.
 */
#include "platform/gles/FrameImage.hpp"

#include <cstring>

#include "platform/gles/GlesApi.hpp"

#define STB_IMAGE_WRITE_STATIC
#define STB_IMAGE_WRITE_IMPLEMENTATION
#include <stb/stb_image_write.h>
#define STB_IMAGE_STATIC
#define STB_IMAGE_IMPLEMENTATION
#include <stb/stb_image.h>

namespace Engine {

Rgba8 FrameImage::At(int x, int y) const {
    if (x < 0 || y < 0 || x >= Width || y >= Height)
        return {0, 0, 0, 0};
    // In a picture 4 wide, (1, 2) reads entry 2 * 4 + 1 = 9.
    return Pixels[static_cast<size_t>(y) * static_cast<size_t>(Width) + static_cast<size_t>(x)];
}

// Leaves the framebuffer bound for reading. It must be single-sampled, since GL refuses to read
// pixels straight from a multisampled one.
FrameImage FrameImage::ReadBack(unsigned framebuffer, int width, int height) {
    FrameImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    glBindFramebuffer(GL_READ_FRAMEBUFFER, framebuffer);
    // Four-byte pixels make every row a multiple of four bytes, so this alignment adds no padding
    // and the rows fill Pixels exactly.
    glPixelStorei(GL_PACK_ALIGNMENT, 4);
    glReadPixels(0, 0, width, height, GL_RGBA, GL_UNSIGNED_BYTE, image.Pixels.data());
    return image;
}

bool FrameImage::WritePng(const std::string& path, std::string& error) const {
    if (Width <= 0 || Height <= 0) {
        error = "screenshot '" + path + "': the picture is empty";
        return false;
    }
    // PNG rows run top first.
    std::vector<Rgba8> topFirst(Pixels.size());
    const size_t width = static_cast<size_t>(Width);
    // In a picture 3 high, row 0 goes to row 2 and row 1 stays in place.
    for (int row = 0; row < Height; ++row)
        std::memcpy(&topFirst[static_cast<size_t>(Height - 1 - row) * width],
                    &Pixels[static_cast<size_t>(row) * width], width * sizeof(Rgba8));
    if (stbi_write_png(path.c_str(), Width, Height, 4, topFirst.data(), Width * 4) == 0) {
        error = "screenshot '" + path + "' cannot be written";
        return false;
    }
    return true;
}

std::optional<FrameImage> FrameImage::ReadPng(const std::string& path, std::string& error) {
    int width = 0, height = 0, channels = 0;
    // The last argument asks for four channels whatever the file holds, which is what makes the
    // copy of width * 4 bytes per row valid; channels only receives the file's own count.
    unsigned char* data = stbi_load(path.c_str(), &width, &height, &channels, 4);
    if (data == nullptr) {
        error = "image '" + path + "' cannot be read: " + stbi_failure_reason();
        return std::nullopt;
    }
    FrameImage image;
    image.Width = width;
    image.Height = height;
    image.Pixels.resize(static_cast<size_t>(width) * static_cast<size_t>(height));
    for (int row = 0; row < height; ++row)
        std::memcpy(&image.Pixels[static_cast<size_t>(height - 1 - row) * static_cast<size_t>(width)],
                    data + static_cast<size_t>(row) * static_cast<size_t>(width) * 4,
                    static_cast<size_t>(width) * 4);
    // The decoded data belongs to stb_image and may be freed only after the rows are copied.
    stbi_image_free(data);
    return image;
}

} // namespace Engine
