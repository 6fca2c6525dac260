// Writes a configuration loader's problems to the engine console, one error line each.
#pragma once

#include <string_view>
#include <vector>

#include "data/ConfigErrors.hpp"

namespace Velto::Data {

void LogConfigErrors(std::string_view tag, const std::vector<ConfigError>& errors);

} // namespace Velto::Data
