// Reading the game's pictures back: colour variety and counts of pixels (or paint texels) of a colour, so a
// test tells the game's frame from an empty or broken one.
#pragma once

#include <optional>
#include <string>

#include "platform/Math.hpp"
#include "platform/gles/FrameImage.hpp"

namespace Engine {
class GameObject;
class Texture;
} // namespace Engine

namespace FrameChecks {

// Pixels [X0, X1) x [Y0, Y1) of a picture, origin bottom-left as the screen's.
struct PixelRect {
    int X0 = 0, Y0 = 0, X1 = 0, Y1 = 0;
    int Area() const { return X1 > X0 && Y1 > Y0 ? (X1 - X0) * (Y1 - Y0) : 0; }
};
PixelRect Whole(const Engine::FrameImage& image);
// A square of side 2 * halfSide around a point, clipped to the picture.
PixelRect Around(const Engine::FrameImage& image, Engine::Vector2 centre, int halfSide);
PixelRect Clip(const Engine::FrameImage& image, PixelRect rect);

// Distinct colours in the rectangle, counted after quantising to 16 levels per channel.
int DistinctColors(const Engine::FrameImage& image, PixelRect rect);
// The largest share of the rectangle that one quantised colour covers.
double LargestColorShare(const Engine::FrameImage& image, PixelRect rect);
// Mean luminance, 0..1.
float MeanLuminance(const Engine::FrameImage& image, PixelRect rect);
// Pixels within `tolerance` (0..255, every channel) of the colour, as drawn flat (text, panels).
int CountColor(const Engine::FrameImage& image, PixelRect rect, const Engine::Color& color, int tolerance);
// Pixels that show the colour under some light: each pixel is first scaled so its brightest channel
// matches the colour's, then compared channel by channel. Lit paint is found; another hue is not.
int CountShadesOf(const Engine::FrameImage& image, PixelRect rect, const Engine::Color& color, int tolerance);
// Texels of a paint layer within `tolerance` of the colour, every channel.
int CountTexels(const Engine::Texture& texture, const Engine::Color& color, int tolerance);

// Light, many colours, no colour covering almost everything: the game and not a blank or black frame.
// Records test failures naming the frame.
void ExpectShowsTheGame(const Engine::FrameImage& image, const std::string& name);

// A world point on screen under the main camera, in pixels of a picture of that size; none behind the
// camera or without one.
std::optional<Engine::Vector2> ScreenPoint(const Engine::Vector3& world, int width, int height);
// A UI element's rectangle on screen, in pixels; none when it is not under a canvas.
std::optional<PixelRect> ElementRect(const Engine::GameObject& element);

} // namespace FrameChecks
