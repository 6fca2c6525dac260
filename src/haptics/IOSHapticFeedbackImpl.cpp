/*
 * Fetches the plugin's shared instance in Init, then converts each requested type to a plugin kind
 * and triggers it.
 */
#include "haptics/IOSHapticFeedbackImpl.hpp"

#include <optional>

#include "core/EnumExtensions.hpp"
#include "haptics/HapticKindMembers.hpp"
#include "platform/Log.hpp"

void IOSHapticFeedbackImpl::Init() {
    // Only the address is kept; this class does not own the plugin.
    _instance = &Engine::IHapticPlugin::Instance();
}

void IOSHapticFeedbackImpl::Trigger(HapticFeedbackType type) {
    if (_instance == nullptr) {
        Engine::Log::Error("[HAPTICS] Trigger before Init: no iOS haptics plugin.");
        return;
    }
    // The conversion logs what it could not match.
    std::optional<Engine::HapticKind> kind =
        Velto::Core::Extensions::EnumExtensions::ConvertEnum<Engine::HapticKind>(type);
    if (kind)
        _instance->Trigger(*kind);
}
