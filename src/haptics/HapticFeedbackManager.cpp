/*
 * Creates the platform implementation on Init and passes feedback requests to it.
 */
#include "haptics/HapticFeedbackManager.hpp"

#include "haptics/AndroidHapticFeedbackImp.hpp"
#include "platform/Log.hpp"

void HapticFeedbackManager::Init() {
    // Calling Init again replaces the implementation and frees the previous one.
    _impl = std::make_unique<AndroidHapticFeedbackImp>();
    _impl->Init();
}

void HapticFeedbackManager::Trigger(HapticFeedbackType type) {
    if (_impl == nullptr) {
        Engine::Log::Error("[HAPTICS] Trigger before Init: no haptic feedback implementation.");
        return;
    }
    _impl->Trigger(type);
}
