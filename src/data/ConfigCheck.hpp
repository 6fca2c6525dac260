// Validates one configuration file the way the game would load it: "sdk_data.json" as the SDK settings,
// any other file as the game configuration against the default asset names.
#pragma once

#include <string>
#include <vector>

#include "data/ConfigErrors.hpp"

namespace Velto::Data {

class ConfigCheck {
public:
    // Every problem of the file; empty when the game would load it.
    static std::vector<ConfigError> File(const std::string& path);
};

} // namespace Velto::Data
