// Turns a configuration file's text into a JSON tree without exceptions, refusing texts too large or too
// deeply nested to be a configuration before the parser sees them.
#pragma once

#include <optional>
#include <string_view>

#include <nlohmann/json.hpp>

#include "data/ConfigErrors.hpp"

namespace Velto::Data {

struct JsonLimits {
    // Bytes; the default configuration is a few kilobytes.
    size_t MaxTextSize = 1 << 20;
    // Arrays and objects inside one another; the configuration needs five.
    int MaxDepth = 32;
};

// The tree, or none with the reason added to the errors at path "$". With `secret` set the reason never
// quotes the text around the fault, for files that hold secrets.
std::optional<nlohmann::json> ParseJsonDocument(std::string_view text, ConfigErrors& errors,
                                                JsonLimits limits = {}, bool secret = false);

// The whole file's text, or none with the reason (missing, unreadable, too large) added to the errors.
std::optional<std::string> ReadTextFile(const std::string& path, ConfigErrors& errors,
                                        JsonLimits limits = {});

} // namespace Velto::Data
