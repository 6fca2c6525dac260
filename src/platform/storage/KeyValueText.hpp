// The whole key-value store as one text, a JSON object of strings: the form the page keeps its store in,
// written in one step so that a tab killed mid-save leaves the old text or the new one, never a mix.
#pragma once

#include <map>
#include <optional>
#include <string>
#include <string_view>

namespace Engine {

class KeyValueText {
public:
    using Values = std::map<std::string, std::string>;

    // Bytes that are not UTF-8 are written as U+FFFD, since the text must be JSON; the game only stores
    // UTF-8.
    static std::string Write(const Values& values);
    // None, with the reason in error, when the text is not one JSON object whose every value is a string.
    static std::optional<Values> Read(std::string_view text, std::string& error);
};

} // namespace Engine
