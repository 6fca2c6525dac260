// How game code reaches the device services and SDKs: one runtime service holding the runtime's Java
// bridge, haptics plugin, notification service, publisher kit and analytics SDKs. Each is the local
// implementation until Install replaces it (tests install the recording doubles). It also owns the SDK
// event log and drains the main-thread queue at the start of every frame.
#pragma once

#include <memory>
#include <type_traits>

#include "platform/Runtime.hpp"
#include "platform/services/HapticPlugin.hpp"
#include "platform/services/IAppAnalyticsSdk.hpp"
#include "platform/services/IAttributionSdk.hpp"
#include "platform/services/IGameAnalyticsSdk.hpp"
#include "platform/services/INotificationService.hpp"
#include "platform/services/IPublisherKit.hpp"
#include "platform/services/ISocialSdk.hpp"
#include "platform/services/JavaBridge.hpp"
#include "platform/services/MainThreadQueue.hpp"
#include "platform/services/SdkContext.hpp"
#include "platform/services/SdkEventLog.hpp"

namespace Engine::Sdk {
class LocalPublisherKit;
}

namespace Engine {

class DeviceServices final : public RuntimeService, public IFrameSystem {
public:
    explicit DeviceServices(Runtime& runtime);
    ~DeviceServices() override;
    DeviceServices(const DeviceServices&) = delete;
    DeviceServices& operator=(const DeviceServices&) = delete;

    // The services of the current runtime (created on first use).
    static DeviceServices& Current();

    IJavaBridge& JavaBridge();
    IHapticPlugin& HapticPlugin();
    INotificationService& Notifications();
    Sdk::IPublisherKit& Kit();
    // The kit installed, configured or made so far; nullptr while there is none, so a caller can tell
    // whether someone set a kit up before it.
    Sdk::IPublisherKit* FindKit() { return _kit.get(); }
    Sdk::ISocialSdk& Social();
    Sdk::IGameAnalyticsSdk& GameAnalytics();
    Sdk::IAttributionSdk& Attribution();
    Sdk::IAppAnalyticsSdk& AppAnalytics();

    // Replaces the local publisher kit with one made with these settings (ad units, delays, outcomes).
    // Call it before anything subscribes to the kit: subscriptions stay with the kit they were made on.
    Sdk::LocalPublisherKit& ConfigureKit(Sdk::KitSettings settings);

    // Takes ownership of service and puts it in the slot of the interface it implements; returns it for
    // the caller to drive.
    template <class S> S& Install(std::unique_ptr<S> service) {
        S& installed = *service;
        if constexpr (std::is_base_of_v<IJavaBridge, S>)
            _javaBridge = std::move(service);
        else if constexpr (std::is_base_of_v<IHapticPlugin, S>)
            _hapticPlugin = std::move(service);
        else if constexpr (std::is_base_of_v<INotificationService, S>)
            _notifications = std::move(service);
        else if constexpr (std::is_base_of_v<Sdk::IPublisherKit, S>)
            _kit = std::move(service);
        else if constexpr (std::is_base_of_v<Sdk::ISocialSdk, S>)
            _social = std::move(service);
        else if constexpr (std::is_base_of_v<Sdk::IGameAnalyticsSdk, S>)
            _gameAnalytics = std::move(service);
        else if constexpr (std::is_base_of_v<Sdk::IAttributionSdk, S>)
            _attribution = std::move(service);
        else if constexpr (std::is_base_of_v<Sdk::IAppAnalyticsSdk, S>)
            _appAnalytics = std::move(service);
        else
            static_assert(sizeof(S) == 0, "not a device service interface");
        return installed;
    }

    Sdk::SdkEventLog& EventLog() { return _eventLog; }
    Sdk::MainThreadQueue& MainThread() { return _mainThread; }
    Sdk::SdkContext Context() { return {_eventLog, _mainThread}; }

    void RunPhase(FramePhase phase) override;

private:
    Runtime& _runtime;
    // Declared first so they outlive every SDK below (a worker thread may still post while one ends).
    Sdk::SdkEventLog _eventLog;
    Sdk::MainThreadQueue _mainThread;
    std::unique_ptr<IJavaBridge> _javaBridge;
    std::unique_ptr<IHapticPlugin> _hapticPlugin;
    std::unique_ptr<INotificationService> _notifications;
    std::unique_ptr<Sdk::IPublisherKit> _kit;
    std::unique_ptr<Sdk::ISocialSdk> _social;
    std::unique_ptr<Sdk::IGameAnalyticsSdk> _gameAnalytics;
    std::unique_ptr<Sdk::IAttributionSdk> _attribution;
    std::unique_ptr<Sdk::IAppAnalyticsSdk> _appAnalytics;
};

} // namespace Engine
