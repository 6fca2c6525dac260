// Small makers of canvas elements for the scene builders: rectangles placed on the 720x1280 reference,
// labels, images and buttons in the game's palette.
#pragma once

#include <string>

#include "platform/Math.hpp"

namespace Engine {
class Button;
class Canvas;
class GameObject;
class Image;
class Text;
} // namespace Engine

namespace Pello {

class UiParts {
public:
    // Anchor points of a parent rectangle.
    static constexpr Engine::Vector2 TopLeft{0.0f, 1.0f};
    static constexpr Engine::Vector2 TopCentre{0.5f, 1.0f};
    static constexpr Engine::Vector2 TopRight{1.0f, 1.0f};
    static constexpr Engine::Vector2 Centre{0.5f, 0.5f};
    static constexpr Engine::Vector2 BottomCentre{0.5f, 0.0f};

    // The root canvas of a screen: the whole 720x1280 reference fits any screen at the size it has at
    // 9:16, and the canvas grows along the longer side, so the edges anchor to the screen's own edges.
    static Engine::Canvas& ScreenCanvas(Engine::GameObject& object);
    // A child covering the whole screen under a root canvas, safe-area insets included: a background or
    // a dim behind a card.
    static Engine::GameObject& Backdrop(Engine::GameObject& canvas, const std::string& name);
    // A child rectangle anchored at one point of its parent (fractions, 0,0 bottom-left), offset and sized
    // in canvas units.
    static Engine::GameObject& Rect(Engine::GameObject& parent, const std::string& name,
                                    Engine::Vector2 anchor, Engine::Vector2 position, Engine::Vector2 size);
    // A child rectangle that covers its whole parent.
    static Engine::GameObject& Fill(Engine::GameObject& parent, const std::string& name);
    static Engine::Text& Label(Engine::GameObject& object, const std::string& text, int fontSize,
                               Engine::Color color);
    // An image of a registry picture; an empty name draws a plain block of the colour.
    static Engine::Image& Picture(Engine::GameObject& object, const std::string& spriteName,
                                  Engine::Color color);
    // An accent button with its caption on a child.
    static Engine::Button& CaptionButton(Engine::GameObject& object, const std::string& caption,
                                         int fontSize);

    // The palette of the interface.
    static Engine::Color Ink();
    static Engine::Color Accent();
    static Engine::Color Panel();
    static Engine::Color White();
};

} // namespace Pello
