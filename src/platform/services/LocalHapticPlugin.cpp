/*
 * Records each requested haptic kind in a list; a kind NameOf cannot name is logged but still
 * recorded.
 */
#include "platform/services/LocalHapticPlugin.hpp"

#include "platform/Log.hpp"
#include "platform/services/RecentRecords.hpp"

namespace Engine {

void LocalHapticPlugin::Trigger(HapticKind kind) {
    if (!NameOf(kind))
        Log::Warning("[HAPTICS] Unknown feedback kind " + std::to_string(static_cast<int32_t>(kind)) + ".");
    AppendRecent(_triggered, kind);
}

} // namespace Engine
