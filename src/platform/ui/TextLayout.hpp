// Sets a label's string into lines: broken at newlines, wrapped at spaces to the rectangle's width, and
// placed in the rectangle by the label's anchor. Pixels, y up. It needs only each glyph's advance, so it
// runs (and is tested) without a GPU.
#pragma once

#include <cstdint>
#include <functional>
#include <string>
#include <vector>

#include "platform/RectTransform.hpp"
#include "platform/ui/Text.hpp"

namespace Engine {

class TextLayout {
public:
    struct Line {
        std::vector<uint32_t> Codepoints;
        // Pixels: the line's advance, where its pen starts, and its top edge.
        float Width = 0;
        float X = 0;
        float Top = 0;
    };
    struct Style {
        TextAnchor Anchor = TextAnchor::UpperLeft;
        // Pixels: the height of one line of glyphs, and from one line's top to the next.
        float PixelSize = 0;
        float LineAdvance = 0;
    };
    // Pixels the pen moves past a code point.
    using Advance = std::function<float(uint32_t)>;

    // A word longer than the width keeps a line of its own; a label is never cut inside a word.
    static std::vector<Line> Set(const std::string& text, Rect rect, const Style& style,
                                 const Advance& advance);

private:
    static std::vector<Line> Wrap(const std::string& text, float width, const Advance& advance);
    static void Place(std::vector<Line>& lines, Rect rect, const Style& style);
};

// Decodes one UTF-8 code point at index, advancing it; malformed bytes read as U+FFFD.
uint32_t NextCodepoint(const std::string& text, size_t& index);

} // namespace Engine
