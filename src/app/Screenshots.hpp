// Pictures of a headless run: draws the runtime as it is between two frames through a surfaceless GL
// context (no display server) into PNG files of one folder, without changing what the run plays. A
// picture is the run's screen scaled to the picture's size, so the run plays on a screen of its shape.
#pragma once

#include <memory>
#include <optional>
#include <string>

namespace Engine {
class GlesRenderer;
class HeadlessGlContext;
class Runtime;
} // namespace Engine

namespace Pello {

class Screenshots {
public:
    // Creates the folder where it is missing; the reason, naming the folder, when it cannot be created
    // or written into, else empty.
    static std::string PrepareFolder(const std::string& folder);
    // None with the reason when no GL ES 3 device can draw headless. Sizes in pixels.
    static std::unique_ptr<Screenshots> Create(const std::string& folder, int width, int height,
                                               std::string& error);
    // Reads "WxH" (e.g. "720x1280"); false with the reason, naming the value, when it is not a size.
    static bool ParseSize(const std::string& text, int& width, int& height, std::string& error);
    ~Screenshots();
    Screenshots(const Screenshots&) = delete;
    Screenshots& operator=(const Screenshots&) = delete;

    // Draws the runtime's current frame and waits until the device has finished it; nothing is written.
    void Draw(Engine::Runtime& runtime);
    // Draws the runtime's current frame into <folder>/<fileName>; the path written, or none with the
    // reason naming the file.
    std::optional<std::string> Take(Engine::Runtime& runtime, const std::string& fileName,
                                    std::string& error);

    int Width() const { return _width; }
    int Height() const { return _height; }
    // 9:16, the shape the game's layout is drawn for.
    bool HasReferenceShape() const { return _width * 16 == _height * 9; }

    // Pixels on a side a picture may have.
    static constexpr int MinSide = 16;
    static constexpr int MaxSide = 8192;

private:
    Screenshots() = default;

    std::string _folder;
    int _width = 0;
    int _height = 0;
    std::unique_ptr<Engine::HeadlessGlContext> _context;
    std::unique_ptr<Engine::GlesRenderer> _renderer;
};

} // namespace Pello
