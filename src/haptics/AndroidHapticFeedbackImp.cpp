/*
 * Turns a feedback type into a duration and sends it to Android's vibrator through the Java
 * bridge. Init must come first, since it fills the shared handles that Vibrate uses. Trigger
 * filters out None, looks the duration up and passes it on.
 */
#include "haptics/AndroidHapticFeedbackImp.hpp"

#include <string>

#include "platform/services/DeviceServices.hpp"

void AndroidHapticFeedbackImp::Init() {
    Engine::IJavaBridge& bridge = Engine::DeviceServices::Current().JavaBridge();
    // The order matters: the class gives the activity, and the activity gives the vibrator
    // service.
    playerClass = bridge.FindClass(Engine::Android::PlayerClass);
    currentActivity = bridge.GetStaticObjectField(playerClass, Engine::Android::CurrentActivityField);
    vibrator = bridge.CallObjectMethod(currentActivity, "getSystemService", {std::string("vibrator")});
}

void AndroidHapticFeedbackImp::Trigger(HapticFeedbackType type) {
    if (type == HapticFeedbackType::None)
        return;
    Vibrate(GetTimeFromType(type));
}

int64_t AndroidHapticFeedbackImp::GetTimeFromType(HapticFeedbackType type) {
    switch (type) {
    case HapticFeedbackType::SelectionChange:
        return 10;
    case HapticFeedbackType::ImpactLight:
        return 30;
    case HapticFeedbackType::ImpactMedium:
        return 50;
    case HapticFeedbackType::ImpactHeavy:
        return 80;
    case HapticFeedbackType::Success:
        return 100;
    case HapticFeedbackType::Warning:
        return 120;
    case HapticFeedbackType::Failure:
        return 150;
    case HapticFeedbackType::None:
        return 0;
    }
    // Reached by values outside the enumeration. Without a default case, the compiler can warn
    // when a new type has no duration.
    return 0;
}

// The number is wrapped as a Java long because Android's vibrate method takes one.
void AndroidHapticFeedbackImp::Vibrate(int64_t timeInMilliseconds) {
    // A refused call (no activity, no vibrator) is logged by the bridge; a missed vibration is harmless.
    Engine::DeviceServices::Current().JavaBridge().CallVoidMethod(vibrator, "vibrate",
                                                                  {Engine::JavaLong{timeInMilliseconds}});
}
