/*
 * Prints the errors in list order, each after the tag; an empty list logs nothing.
 */
#include "data/ConfigLog.hpp"

#include <string>

#include "platform/Log.hpp"

namespace Velto::Data {

void LogConfigErrors(std::string_view tag, const std::vector<ConfigError>& errors) {
    for (const ConfigError& error : errors)
        Engine::Log::Error(std::string(tag) + " " + error.Text());
}

} // namespace Velto::Data
