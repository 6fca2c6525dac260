// Splitting a command's output into lines and picking out its JSON objects, for the command-line tests.
#pragma once

#include <nlohmann/json.hpp>

#include <sstream>
#include <string>
#include <vector>

inline std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream stream(text);
    for (std::string line; std::getline(stream, line);)
        lines.push_back(line);
    return lines;
}

// The JSON objects among the output's lines; log lines and the sound driver's notes are left out.
inline std::vector<nlohmann::json> JsonObjects(const std::string& text) {
    std::vector<nlohmann::json> objects;
    for (const std::string& line : Lines(text)) {
        nlohmann::json parsed = nlohmann::json::parse(line, nullptr, false);
        if (!parsed.is_discarded() && parsed.is_object())
            objects.push_back(parsed);
    }
    return objects;
}
