// The problems found in one configuration file, each with the file, the JSON path of the field and what
// was wrong with its value; a loader collects every problem before it gives up, and returns the value or
// all of them as an Engine::ErrorsOr<T, ConfigError>.
#pragma once

#include <optional>
#include <string>
#include <string_view>
#include <vector>

#include <nlohmann/json.hpp>

#include "platform/Result.hpp"

namespace Velto::Data {

struct ConfigError {
    std::string File;
    // "$" is the document; "$.Level.Levels[2].PaintColors[0]" a field inside it.
    std::string Path;
    std::string Message;

    // "file: path: message", the form the command line and the log show.
    std::string Text() const;
};

class ConfigErrors {
public:
    explicit ConfigErrors(std::string file) : _file(std::move(file)) {}

    void Add(std::string path, std::string message);
    bool Empty() const { return _errors.empty(); }
    const std::vector<ConfigError>& List() const { return _errors; }
    std::vector<ConfigError> Take() { return std::move(_errors); }
    const std::string& File() const { return _file; }

    // A short description of a value for a message: short scalars as written, long strings cut, and
    // containers by kind only, so a hostile file never makes a message huge.
    static std::string Describe(const nlohmann::json& value);

private:
    std::string _file;
    std::vector<ConfigError> _errors;
};

} // namespace Velto::Data
