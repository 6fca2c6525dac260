// The desktop's attribution SDK: started once with a configuration that has an app token, tracks events by
// token after that, and logs every call without the token.
#pragma once

#include "platform/services/IAttributionSdk.hpp"
#include "platform/services/SdkContext.hpp"

namespace Engine::Sdk {

class LocalAttributionSdk final : public IAttributionSdk {
public:
    explicit LocalAttributionSdk(SdkContext context) : _context(context) {}

    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return _started; }
    void TrackEvent(const AttributionEvent& attributionEvent) override;
    void OnPause() override;
    void OnResume() override;

    const AttributionConfig& Config() const { return _config; }

private:
    SdkContext _context;
    AttributionConfig _config;
    bool _started = false;
};

} // namespace Engine::Sdk
