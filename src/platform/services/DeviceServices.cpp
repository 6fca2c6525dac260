/*
 * Creates each device service the first time its accessor is called, unless Install has already
 * filled the slot, and returns the same object from then on. The SDKs made with Context() are
 * given the one event log and main-thread queue held here. The service registers itself as an
 * Input-phase system, and that phase drains the queue.
 */
#include "platform/services/DeviceServices.hpp"

#include "platform/services/LocalAppAnalyticsSdk.hpp"
#include "platform/services/LocalAttributionSdk.hpp"
#include "platform/services/LocalGameAnalyticsSdk.hpp"
#include "platform/services/LocalHapticPlugin.hpp"
#include "platform/services/LocalJavaBridge.hpp"
#include "platform/services/LocalNotificationService.hpp"
#include "platform/services/LocalPublisherKit.hpp"
#include "platform/services/LocalSocialSdk.hpp"

namespace Engine {

DeviceServices::DeviceServices(Runtime& runtime)
    : _runtime(runtime), _eventLog(runtime.GetSettings().PersistentDataPath) {
    _runtime.AddSystem(FramePhase::Input, *this);
}

DeviceServices::~DeviceServices() {
    // Mirrors the constructor's registration, so the runtime isn't left holding a system that no
    // longer exists.
    _runtime.RemoveSystem(FramePhase::Input, *this);
}

DeviceServices& DeviceServices::Current() {
    return Runtime::Current().Service<DeviceServices>();
}

// Work posted to the queue waits for this phase and runs on the thread that drives the frames.
void DeviceServices::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Input)
        _mainThread.Drain();
}

IJavaBridge& DeviceServices::JavaBridge() {
    if (!_javaBridge)
        _javaBridge = std::make_unique<LocalJavaBridge>();
    return *_javaBridge;
}

IHapticPlugin& DeviceServices::HapticPlugin() {
    if (!_hapticPlugin)
        _hapticPlugin = std::make_unique<LocalHapticPlugin>();
    return *_hapticPlugin;
}

INotificationService& DeviceServices::Notifications() {
    if (!_notifications)
        _notifications =
            std::make_unique<LocalNotificationService>(_runtime.GetSettings().PersistentDataPath);
    return *_notifications;
}

Sdk::IPublisherKit& DeviceServices::Kit() {
    // Asking for the kit before ConfigureKit makes one with default settings, whose ad unit
    // identifiers are empty.
    if (!_kit)
        _kit = std::make_unique<Sdk::LocalPublisherKit>(_runtime, Context(), Sdk::KitSettings{});
    return *_kit;
}

Sdk::LocalPublisherKit& DeviceServices::ConfigureKit(Sdk::KitSettings settings) {
    // The new kit is built before Install destroys the old one, so references from earlier Kit()
    // calls must not be used afterwards.
    return Install(std::make_unique<Sdk::LocalPublisherKit>(_runtime, Context(), std::move(settings)));
}

Sdk::ISocialSdk& DeviceServices::Social() {
    if (!_social)
        _social = std::make_unique<Sdk::LocalSocialSdk>(Context());
    return *_social;
}

Sdk::IGameAnalyticsSdk& DeviceServices::GameAnalytics() {
    if (!_gameAnalytics)
        _gameAnalytics = std::make_unique<Sdk::LocalGameAnalyticsSdk>(Context());
    return *_gameAnalytics;
}

Sdk::IAttributionSdk& DeviceServices::Attribution() {
    if (!_attribution)
        _attribution = std::make_unique<Sdk::LocalAttributionSdk>(Context());
    return *_attribution;
}

Sdk::IAppAnalyticsSdk& DeviceServices::AppAnalytics() {
    if (!_appAnalytics)
        _appAnalytics = std::make_unique<Sdk::LocalAppAnalyticsSdk>(Context());
    return *_appAnalytics;
}

} // namespace Engine
