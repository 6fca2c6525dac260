/*
 * Draws a runtime into the framebuffer of a headless GL context and saves the pixels as PNG.
 * Create builds the context and the renderer, and Take runs Draw before it captures and writes.
 * PrepareFolder and ParseSize check a caller's input on their own; Create stores the folder and
 * size without calling them.
 */
#include "app/Screenshots.hpp"

#include <unistd.h>

#include <charconv>
#include <filesystem>
#include <system_error>

#include "core/GameIdentity.hpp"
#include "platform/Runtime.hpp"
#include "platform/gles/FrameImage.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/gles/HeadlessGlContext.hpp"

namespace Pello {

namespace {

// The whole text must be one number: "720px" stops early at 'p' and is turned down, as is an empty
// side or one too big for int. An out-of-range number such as 8193 is still stored in side before
// false comes back.
bool ParseSide(std::string_view text, int& side) {
    const char* end = text.data() + text.size();
    auto [stop, failure] = std::from_chars(text.data(), end, side);
    return failure == std::errc() && stop == end && side >= Screenshots::MinSide &&
           side <= Screenshots::MaxSide;
}

} // namespace

std::string Screenshots::PrepareFolder(const std::string& folder) {
    namespace fs = std::filesystem;
    if (folder.empty())
        return "the screenshot folder name is empty";
    std::error_code error;
    // An existing folder makes this return false without setting the error, so the error code is
    // tested and not the result.
    fs::create_directories(folder, error);
    if (error)
        return "the screenshot folder '" + folder + "' cannot be created: " + error.message();
    if (!fs::is_directory(folder, error))
        return "the screenshot folder '" + folder + "' is not a folder";
    // Adding a file to a folder takes both write and search permission on it.
    if (access(folder.c_str(), W_OK | X_OK) != 0)
        return "the screenshot folder '" + folder + "' cannot be written into";
    return {};
}

std::unique_ptr<Screenshots> Screenshots::Create(const std::string& folder, int width, int height,
                                                 std::string& error) {
    // The constructor is private, so std::make_unique could not call it.
    std::unique_ptr<Screenshots> screenshots(new Screenshots());
    screenshots->_folder = folder;
    screenshots->_width = width;
    screenshots->_height = height;
    screenshots->_context = Engine::HeadlessGlContext::Create(width, height, error);
    if (screenshots->_context == nullptr)
        return nullptr;
    screenshots->_renderer =
        Engine::GlesRenderer::Create(Velto::Core::GameIdentity::AssetPath("fonts"), error);
    if (screenshots->_renderer == nullptr)
        return nullptr;
    return screenshots;
}

bool Screenshots::ParseSize(const std::string& text, int& width, int& height, std::string& error) {
    const size_t x = text.find('x');
    // The split is at the first 'x', so "720x1280x2" fails on its second part, "1280x2". By then
    // width already holds 720, so both sizes count only when true is returned.
    if (x == std::string::npos || !ParseSide(std::string_view(text).substr(0, x), width) ||
        !ParseSide(std::string_view(text).substr(x + 1), height)) {
        error = "the screenshot size '" + text + "' is not WIDTHxHEIGHT in pixels, each from " +
                std::to_string(MinSide) + " to " + std::to_string(MaxSide);
        return false;
    }
    return true;
}

Screenshots::~Screenshots() {
    // The renderer's GL objects go while their context is still there.
    _renderer.reset();
    _context.reset();
}

void Screenshots::Draw(Engine::Runtime& runtime) {
    // The run keeps the screen its frontend plays on, so the bot's touches land where they would without
    // pictures; the picture is that screen scaled to its own size.
    _renderer->Render(runtime, _context->Framebuffer(), _width, _height);
    glFinish();
}

std::optional<std::string> Screenshots::Take(Engine::Runtime& runtime, const std::string& fileName,
                                             std::string& error) {
    Draw(runtime);
    const std::string path = (std::filesystem::path(_folder) / fileName).string();
    if (!_context->Capture().WritePng(path, error))
        return std::nullopt;
    return path;
}

} // namespace Pello
