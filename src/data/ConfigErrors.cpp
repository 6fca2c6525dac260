/*
 * Turns JSON values and collected problems into message text. Each entry carries its own copy of
 * the file name, so it still reads in full after Take() hands the list away.
 */
#include "data/ConfigErrors.hpp"

namespace Velto::Data {

namespace {
constexpr size_t MaxShownCharacters = 48;
}

std::string ConfigError::Text() const {
    return File + ": " + Path + ": " + Message;
}

void ConfigErrors::Add(std::string path, std::string message) {
    _errors.push_back({_file, std::move(path), std::move(message)});
}

std::string ConfigErrors::Describe(const nlohmann::json& value) {
    switch (value.type()) {
    case nlohmann::json::value_t::object:
        return "an object";
    case nlohmann::json::value_t::array:
        return "an array";
    case nlohmann::json::value_t::string: {
        const auto& text = value.get_ref<const std::string&>();
        if (text.size() <= MaxShownCharacters)
            return "\"" + text + "\"";
        // A 60-byte string shows its first 48 bytes, the dots and then (60 characters).
        return "\"" + text.substr(0, MaxShownCharacters) + "...\" (" + std::to_string(text.size()) +
               " characters)";
    }
    default: {
        // Objects and arrays have returned above, so dump() never walks nested data here.
        std::string text = value.dump();
        if (text.size() > MaxShownCharacters)
            text = text.substr(0, MaxShownCharacters) + "...";
        return text;
    }
    }
}

} // namespace Velto::Data
