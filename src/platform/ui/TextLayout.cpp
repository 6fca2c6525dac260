/*
 * Turns a UTF-8 string into measured, positioned lines. Set runs Wrap first, which decodes the
 * text through NextCodepoint and sums the advances of each line, then Place, which needs those
 * widths and the line count to align the block in the rectangle.
 */
#include "platform/ui/TextLayout.hpp"

namespace Engine {

std::vector<TextLayout::Line> TextLayout::Set(const std::string& text, Rect rect, const Style& style,
                                              const Advance& advance) {
    std::vector<Line> lines = Wrap(text, rect.Width, advance);
    Place(lines, rect, style);
    return lines;
}

std::vector<TextLayout::Line> TextLayout::Wrap(const std::string& text, float width, const Advance& advance) {
    std::vector<Line> lines(1);
    const auto widthOf = [&](const std::vector<uint32_t>& codepoints) {
        float sum = 0;
        for (uint32_t codepoint : codepoints)
            sum += advance(codepoint);
        return sum;
    };
    // A word carries the spaces before it, so spaces between words keep their width on one line; a
    // wrap drops them from both the end of the full line and the start of the new one.
    std::vector<uint32_t> word;
    // A word that exactly fits stays, and an empty line takes a word of whatever width. With
    // advances of 10 and a width of 50, "aaa bbb" comes to 30 + 40 = 70, so "bbb" opens a new line
    // of width 30.
    const auto placeWord = [&]() {
        Line& line = lines.back();
        const float wordWidth = widthOf(word);
        if (!line.Codepoints.empty() && line.Width + wordWidth > width) {
            while (!line.Codepoints.empty() && line.Codepoints.back() == ' ') {
                line.Width -= advance(' ');
                line.Codepoints.pop_back();
            }
            lines.emplace_back();
            while (!word.empty() && word.front() == ' ')
                word.erase(word.begin());
        }
        // Asks for lines.back() again: emplace_back may have reallocated the vector and left the
        // reference above dangling.
        lines.back().Codepoints.insert(lines.back().Codepoints.end(), word.begin(), word.end());
        lines.back().Width += widthOf(word);
        word.clear();
    };
    for (size_t index = 0; index < text.size();) {
        const uint32_t codepoint = NextCodepoint(text, index);
        if (codepoint == '\n') {
            placeWord();
            lines.emplace_back();
            continue;
        }
        if (codepoint == ' ' && !word.empty() && word.back() != ' ')
            placeWord();
        word.push_back(codepoint);
    }
    placeWord();
    return lines;
}

void TextLayout::Place(std::vector<Line>& lines, Rect rect, const Style& style) {
    const int anchor = static_cast<int>(style.Anchor);
    const int column = anchor % 3; // left, centre, right
    const int row = anchor / 3;    // upper, middle, lower
    // Wrap returns at least one line, so size() - 1 cannot underflow. Three lines with an advance
    // of 24 and a size of 20 make 68; centred in a height of 100 from Y 0, the top is 84, leaving
    // 16 above and below.
    const float blockHeight = style.LineAdvance * static_cast<float>(lines.size() - 1) + style.PixelSize;
    float top = rect.Y + rect.Height;
    if (row == 1)
        top = rect.Y + (rect.Height + blockHeight) * 0.5f;
    else if (row == 2)
        top = rect.Y + blockHeight;
    for (size_t i = 0; i < lines.size(); ++i) {
        Line& line = lines[i];
        line.X = rect.X;
        if (column == 1)
            line.X = rect.X + (rect.Width - line.Width) * 0.5f;
        else if (column == 2)
            line.X = rect.X + rect.Width - line.Width;
        line.Top = top - static_cast<float>(i) * style.LineAdvance;
    }
}

uint32_t NextCodepoint(const std::string& text, size_t& index) {
    const auto byte = [&](size_t at) { return static_cast<unsigned char>(text[at]); };
    const unsigned char lead = byte(index++);
    if (lead < 0x80)
        return lead;
    int extra = lead >= 0xF0 ? 3 : lead >= 0xE0 ? 2 : lead >= 0xC0 ? 1 : -1;
    if (extra < 0)
        return 0xFFFD;
    // Keeps the lead byte's payload bits. C3 A9 gives 3, then 3 << 6 | 0x29 = 0xE9.
    uint32_t value = lead & (0x3F >> extra);
    for (int i = 0; i < extra; ++i) {
        // The byte that breaks the sequence is not consumed, so the next call decodes it afresh.
        if (index >= text.size() || (byte(index) & 0xC0) != 0x80)
            return 0xFFFD;
        value = (value << 6) | (byte(index++) & 0x3F);
    }
    return value;
}

} // namespace Engine
