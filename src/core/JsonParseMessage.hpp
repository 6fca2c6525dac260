// The JSON parser's message for a text that is not JSON, kept to a bounded length so that a hostile file
// cannot make a log or command-line line as long as itself.
#pragma once

#include <cstddef>
#include <string>

namespace Velto::Core {

class JsonParseMessage {
public:
    // The parser quotes the whole token it was reading when it stopped ("last read: '...'"), which for a
    // long string is as long as the input. Of what follows the quote's opening only the last keptBytes
    // stay, after "...": the end of the token, where the fault is, and the parser's few closing words.
    static std::string Bounded(std::string message, size_t keptBytes = 80);
};

} // namespace Velto::Core
