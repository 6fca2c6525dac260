/*
 * Builds the log lines for the registry's templates: Add warns through ReportDuplicate and returns
 * the earlier handle, while Find reports a miss as an error and returns none.
 */
#include "platform/assets/AssetRegistry.hpp"

#include <string>

#include "platform/Log.hpp"

namespace Engine {

void AssetRegistry::ReportDuplicate(std::string_view kind, std::string_view name) {
    Log::Warning("[ASSETS] A " + std::string(kind) + " named \"" + std::string(name) +
                 "\" is already registered; the first definition stays.");
}

void AssetRegistry::ReportMissing(std::string_view kind, std::string_view name) {
    Log::Error("[ASSETS] No " + std::string(kind) + " named \"" + std::string(name) + "\" is registered.");
}

} // namespace Engine
