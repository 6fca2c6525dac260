// The social-network SDK: its settings (application ids and client tokens), initialisation with a
// completion callback, app activation and app events.
#pragma once

#include <functional>
#include <optional>
#include <string>

#include "platform/services/SdkTypes.hpp"

namespace Engine::Sdk {

class ISocialSdk {
public:
    virtual ~ISocialSdk() = default;

    // Settings entries by index; the game uses the first of each.
    virtual void SetAppId(int index, const std::string& appId) = 0;
    // A secret: never logged.
    virtual void SetClientToken(int index, const std::string& clientToken) = 0;

    virtual bool IsInitialized() const = 0;
    // onInitialized runs on the main thread once the SDK is ready; not at all when it cannot start.
    virtual void Initialize(std::function<void()> onInitialized) = 0;
    virtual void ActivateApp() = 0;
    virtual void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                             const EventParams& params) = 0;
};

} // namespace Engine::Sdk
