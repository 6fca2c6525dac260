/*
 * Warns about a kind that has no name, but stores it all the same.
 */
#include "platform/services/LocalHapticPlugin.hpp"

#include "platform/Log.hpp"

namespace Engine {

void LocalHapticPlugin::Trigger(HapticKind kind) {
    if (!NameOf(kind))
        Log::Warning("[HAPTICS] Unknown feedback kind " + std::to_string(static_cast<int32_t>(kind)) + ".");
    _triggered.push_back(kind);
}

} // namespace Engine
