/*
 * Shortens JSON parser messages whose quoted last-read token is long, keeping the text before the
 * quote and the end of what follows it.
 */
#include <gtest/gtest.h>

#include <string>

#include "core/JsonParseMessage.hpp"

using Velto::Core::JsonParseMessage;

namespace {

TEST(JsonParseMessage, OnlyTheEndOfALongQuotedTokenIsKept) {
    const std::string head = "parse error at line 1, column 9: syntax error while parsing value - invalid "
                             "string: ill-formed UTF-8 byte; last read: '";
    const std::string expected = "'; expected string literal";
    struct Row {
        const char* Case;
        std::string Message;
        std::string Bounded;
    };
    // The text after the opening quote is cut to its last 80 bytes behind three dots: 77 x plus
    // the three characters yz' make 80. In the last row the 80th byte from the end is the second
    // half of a two-byte letter, so the cut moves on and 79 remain.
    const Row rows[] = {
        {"no quote", "unexpected end of input; expected '[', '{', or a literal",
         "unexpected end of input; expected '[', '{', or a literal"},
        {"short quote untouched", head + "\"abc" + expected, head + "\"abc" + expected},
        {"long quote at the end", head + "\"" + std::string(500, 'x') + "yz'",
         head + "..." + std::string(77, 'x') + "yz'"},
        {"long quote before what was expected", head + "\"" + std::string(500, 'x') + "yz" + expected,
         head + "..." + std::string(78 - expected.size(), 'x') + "yz" + expected},
        {"no cut inside a UTF-8 letter",
         head + "\"" + std::string(60, 'a') + "\xC3\xA9" + std::string(79, 'c'),
         head + "..." + std::string(79, 'c')},
    };
    for (const Row& row : rows)
        EXPECT_EQ(JsonParseMessage::Bounded(row.Message), row.Bounded) << row.Case;
}

} // namespace
