// Labels set into lines without a GPU: where they wrap, what happens to the spaces at a wrap, and where
// each anchor puts the block in its rectangle.
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "platform/ui/TextLayout.hpp"

using namespace Engine;

namespace {

// Every glyph, the space included, moves the pen 10 pixels.
float TenPixels(uint32_t) {
    return 10.0f;
}

std::vector<std::string> Words(const std::vector<TextLayout::Line>& lines) {
    std::vector<std::string> out;
    for (const TextLayout::Line& line : lines) {
        std::string text;
        for (uint32_t codepoint : line.Codepoints)
            text += static_cast<char>(codepoint);
        out.push_back(text);
    }
    return out;
}

std::vector<TextLayout::Line> Set(const std::string& text, float width,
                                  TextAnchor anchor = TextAnchor::UpperLeft) {
    return TextLayout::Set(text, Rect{100, 200, width, 60}, {anchor, 20, 25}, TenPixels);
}

TEST(TextLayoutTest, WrapsAtSpacesToTheWidthAndDropsTheSpacesAtTheWrap) {
    struct Case {
        std::string Text;
        float Width;
        std::vector<std::string> Lines;
    };
    const std::vector<Case> cases = {
        {"ab cd ef", 50, {"ab cd", "ef"}}, // "ab cd" is exactly the width and still fits
        {"ab   cd", 30, {"ab", "cd"}},     // the run of spaces goes with the wrap
        {"ab\n\ncd", 500, {"ab", "", "cd"}},
        {"abcdefgh", 30, {"abcdefgh"}}, // never cut inside a word
        {"ab abcdefgh cd", 30, {"ab", "abcdefgh", "cd"}},
        {"ab cd ", 500, {"ab cd "}}, // no wrap, so the trailing space stays
    };
    for (const Case& c : cases) {
        const std::vector<TextLayout::Line> lines = Set(c.Text, c.Width);
        EXPECT_EQ(Words(lines), c.Lines) << c.Text;
        for (const TextLayout::Line& line : lines)
            EXPECT_FLOAT_EQ(line.Width, 10.0f * static_cast<float>(line.Codepoints.size())) << c.Text;
    }
}

TEST(TextLayoutTest, AnchorsPlaceEveryLineOfTheBlockInTheRectangle) {
    // Lines of 20 and 40 pixels in a rectangle 100 wide from x 100, y 200 to 260; glyphs 20 high and
    // 25 from line to line, so the block is 45 high.
    struct Case {
        TextAnchor Anchor;
        float FirstX, SecondX, FirstTop;
    };
    const std::vector<Case> cases = {
        {TextAnchor::UpperLeft, 100, 100, 260},
        {TextAnchor::UpperRight, 180, 160, 260},
        {TextAnchor::MiddleCenter, 140, 130, 252.5f},
        {TextAnchor::LowerLeft, 100, 100, 245}, // the last line's glyphs end on the bottom edge
        {TextAnchor::LowerCenter, 140, 130, 245},
    };
    for (const Case& c : cases) {
        const std::vector<TextLayout::Line> lines = Set("ab\nabcd", 100, c.Anchor);
        ASSERT_EQ(lines.size(), 2u);
        EXPECT_FLOAT_EQ(lines[0].X, c.FirstX) << static_cast<int>(c.Anchor);
        EXPECT_FLOAT_EQ(lines[1].X, c.SecondX) << static_cast<int>(c.Anchor);
        EXPECT_FLOAT_EQ(lines[0].Top, c.FirstTop) << static_cast<int>(c.Anchor);
        EXPECT_FLOAT_EQ(lines[1].Top, c.FirstTop - 25) << static_cast<int>(c.Anchor);
    }
}

TEST(TextLayoutTest, Utf8DecodesAndMalformedBytesReadAsTheReplacementCharacter) {
    struct Case {
        std::string Bytes;
        std::vector<uint32_t> Codepoints;
    };
    const std::vector<Case> cases = {
        {"caf\xC3\xA9", {'c', 'a', 'f', 0xE9}},
        {"\xE2\x82\xAC", {0x20AC}},
        {"\xC3(", {0xFFFD, '('}}, // a lead byte without its continuation
        {"\xE2\x82", {0xFFFD}},   // cut off at the end
        {"\x80"
         "a",
         {0xFFFD, 'a'}}, // a stray continuation byte
    };
    for (const Case& c : cases) {
        std::vector<uint32_t> decoded;
        for (size_t index = 0; index < c.Bytes.size();)
            decoded.push_back(NextCodepoint(c.Bytes, index));
        EXPECT_EQ(decoded, c.Codepoints);
    }
}

} // namespace
