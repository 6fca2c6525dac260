// The attribution SDK: a configuration it is started with, and the events it tracks by token.
#pragma once

#include <string>

#include "platform/services/SdkTypes.hpp"

namespace Engine::Sdk {

enum class AttributionEnvironment { Sandbox, Production };
enum class AttributionLogLevel { Verbose, Debug, Info, Warn, Error, Assert, Suppress };

struct AttributionConfig {
    std::string AppToken;
    AttributionEnvironment Environment = AttributionEnvironment::Sandbox;
    bool AllowSuppressLogLevel = false;
    AttributionLogLevel LogLevel = AttributionLogLevel::Info;
    bool SendInBackground = false;
};

struct AttributionEvent {
    std::string EventToken;
    EventParams CallbackParams;
};

class IAttributionSdk {
public:
    virtual ~IAttributionSdk() = default;

    virtual void Start(const AttributionConfig& config) = 0;
    virtual bool IsStarted() const = 0;
    virtual void TrackEvent(const AttributionEvent& attributionEvent) = 0;
    // Session bookkeeping when the application goes to the background and comes back.
    virtual void OnPause() = 0;
    virtual void OnResume() = 0;
};

} // namespace Engine::Sdk
