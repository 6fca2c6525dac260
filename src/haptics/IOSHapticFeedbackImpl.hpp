// Vibrations on iOS: the feedback type is handed, by member name, to the iOS haptics plugin.
#pragma once

#include "haptics/IHapticFeedback.hpp"
#include "platform/services/HapticPlugin.hpp"

class IOSHapticFeedbackImpl final : public IHapticFeedback {
public:
    void Init() override;
    // A type the plugin has no kind for is dropped with an error logged.
    void Trigger(HapticFeedbackType type) override;

private:
    Engine::IHapticPlugin* _instance = nullptr;
};
