/*
 * Makes canvas elements in two ways. Rect and Fill create a child object and set its anchors,
 * while Label, Picture and ScreenCanvas add a component to an object the caller already has. The
 * larger makers are put together from these: Backdrop from Fill, CaptionButton from Picture, Fill
 * and Label. No state is kept between calls.
 */
#include "scenes/UiParts.hpp"

#include "art/Palette.hpp"

#include "platform/GameObject.hpp"
#include "platform/RectTransform.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace Pello {

Engine::GameObject& UiParts::Rect(Engine::GameObject& parent, const std::string& name, Engine::Vector2 anchor,
                                  Engine::Vector2 position, Engine::Vector2 size) {
    Engine::GameObject& object = parent.CreateChild(name, Engine::TransformKind::Rect);
    Engine::RectTransform& rect = *object.GetRectTransform();
    // Equal anchors pin the rectangle to a single point, so SizeDelta is its real size: {200, 80}
    // gives 200 by 80 units whatever the parent measures.
    rect.AnchorMin = anchor;
    rect.AnchorMax = anchor;
    rect.AnchoredPosition = position;
    rect.SizeDelta = size;
    return object;
}

Engine::Canvas& UiParts::ScreenCanvas(Engine::GameObject& object) {
    Engine::Canvas& canvas = object.AddComponent<Engine::Canvas>();
    canvas.ScreenMatch = Engine::Canvas::ScreenMatchMode::Expand;
    return canvas;
}

Engine::GameObject& UiParts::Backdrop(Engine::GameObject& canvas, const std::string& name) {
    Engine::GameObject& object = Fill(canvas, name);
    // Fill alone stops at the parent's edges; this flag carries the rectangle on over the insets.
    object.GetRectTransform()->SpansWholeScreen = true;
    return object;
}

Engine::GameObject& UiParts::Fill(Engine::GameObject& parent, const std::string& name) {
    Engine::GameObject& object = parent.CreateChild(name, Engine::TransformKind::Rect);
    Engine::RectTransform& rect = *object.GetRectTransform();
    rect.AnchorMin = {0.0f, 0.0f};
    rect.AnchorMax = {1.0f, 1.0f};
    // With the anchors on opposite corners, SizeDelta is the difference from the parent's size, so
    // zero matches the parent and keeps matching when it is resized.
    rect.SizeDelta = {0.0f, 0.0f};
    return object;
}

Engine::Text& UiParts::Label(Engine::GameObject& object, const std::string& text, int fontSize,
                             Engine::Color color) {
    Engine::Text& label = object.AddComponent<Engine::Text>();
    label.SetText(text);
    label.FontSize = fontSize;
    label.Alignment = Engine::TextAnchor::MiddleCenter;
    label.Style = Engine::FontStyle::Bold;
    label.SetColor(color);
    // Labels never take the touch meant for the control under them.
    label.RaycastTarget = false;
    return label;
}

Engine::Image& UiParts::Picture(Engine::GameObject& object, const std::string& spriteName,
                                Engine::Color color) {
    Engine::Image& image = object.AddComponent<Engine::Image>();
    image.SpriteName = spriteName;
    image.SetColor(color);
    return image;
}

Engine::Button& UiParts::CaptionButton(Engine::GameObject& object, const std::string& caption, int fontSize) {
    Picture(object, "", Velto::Art::Palette::ButtonFill);
    Engine::Button& button = object.AddComponent<Engine::Button>();
    // The caption needs an object of its own, since this one already carries the image. Filling
    // the button makes the label's middle alignment centre the text on it.
    Label(Fill(object, "Caption"), caption, fontSize, White());
    return button;
}

Engine::Color UiParts::Ink() {
    return Velto::Art::Palette::Outline;
}
Engine::Color UiParts::Accent() {
    return Velto::Art::Palette::Accent;
}
Engine::Color UiParts::Panel() {
    return Velto::Art::Palette::Panel;
}
Engine::Color UiParts::White() {
    return Velto::Art::Palette::White;
}

} // namespace Pello
