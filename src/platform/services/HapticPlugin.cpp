/*
 * Finds a haptic kind's name by scanning the name table, none when absent, and fetches the shared
 * plugin from the current DeviceServices.
 */
#include "platform/services/HapticPlugin.hpp"

#include "platform/services/DeviceServices.hpp"

namespace Engine {

std::optional<std::string_view> NameOf(HapticKind kind) {
    for (const HapticKindName& entry : HapticKindNames)
        if (entry.Kind == kind)
            return entry.Name;
    return std::nullopt;
}

IHapticPlugin& IHapticPlugin::Instance() {
    return DeviceServices::Current().HapticPlugin();
}

} // namespace Engine
