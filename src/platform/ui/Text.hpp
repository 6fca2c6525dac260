// A text label on a canvas: the string, its size and alignment; the renderer sets it in DejaVu Sans.
#pragma once

#include <string>
#include <utility>

#include "platform/Ref.hpp"
#include "platform/ui/Graphic.hpp"

namespace Engine {

enum class TextAnchor {
    UpperLeft,
    UpperCenter,
    UpperRight,
    MiddleLeft,
    MiddleCenter,
    MiddleRight,
    LowerLeft,
    LowerCenter,
    LowerRight
};

enum class FontStyle { Normal, Bold, Italic, BoldAndItalic };

class Text : public Graphic {
public:
    PELLO_CLONEABLE(Text)

    const std::string& GetText() const { return _text; }
    void SetText(std::string text) { _text = std::move(text); }

    // Canvas units (the height of a line before line spacing).
    int FontSize = 14;
    TextAnchor Alignment = TextAnchor::UpperLeft;
    FontStyle Style = FontStyle::Normal;
    float LineSpacing = 1.0f;

private:
    std::string _text;
};

// A label field may name a text that is already gone; writing it is then nothing to do.
inline void SetTextIfLive(const Ref<Text>& label, std::string text) {
    if (Text* live = label.Get())
        live->SetText(std::move(text));
}

} // namespace Engine
