/*
 * Converts the store's map to JSON text and back. Read is all or nothing: a single value that is
 * not a string rejects the whole text.
 */
#include "platform/storage/KeyValueText.hpp"

#include <nlohmann/json.hpp>

namespace Engine {

std::string KeyValueText::Write(const Values& values) {
    // An explicit object makes an empty map come out as {}; a default json value would be written
    // as null, which Read rejects.
    nlohmann::json object = nlohmann::json::object();
    for (const auto& [key, value] : values)
        object[key] = value;
    // The replace handler matters because the default one throws on invalid UTF-8.
    return object.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);
}

std::optional<KeyValueText::Values> KeyValueText::Read(std::string_view text, std::string& error) {
    const nlohmann::json parsed = nlohmann::json::parse(text, nullptr, false);
    if (parsed.is_discarded()) {
        error = "the stored text is not JSON";
        return std::nullopt;
    }
    if (!parsed.is_object()) {
        error = std::string("the stored text is a JSON ") + parsed.type_name() + ", not an object of strings";
        return std::nullopt;
    }
    Values values;
    for (const auto& [key, value] : parsed.items()) {
        if (!value.is_string()) {
            error = "the stored value of '" + key + "' is a JSON " + value.type_name() + ", not a string";
            return std::nullopt;
        }
        values.emplace(key, value.get<std::string>());
    }
    return values;
}

} // namespace Engine
