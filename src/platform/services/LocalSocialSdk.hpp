// The desktop's social-network SDK: starts on the frame after Initialize when it has an application id,
// refuses activation and events before that, and logs every call.
#pragma once

#include <string>
#include <vector>

#include "platform/services/ISocialSdk.hpp"
#include "platform/services/SdkContext.hpp"

namespace Engine::Sdk {

class LocalSocialSdk final : public ISocialSdk {
public:
    explicit LocalSocialSdk(SdkContext context) : _context(context) {}
    // A start still waiting for its frame is dropped with the SDK.
    ~LocalSocialSdk() override;
    LocalSocialSdk(const LocalSocialSdk&) = delete;
    LocalSocialSdk& operator=(const LocalSocialSdk&) = delete;

    void SetAppId(int index, const std::string& appId) override;
    void SetClientToken(int index, const std::string& clientToken) override;
    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override;
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const EventParams& params) override;

    const std::vector<std::string>& AppIds() const { return _appIds; }
    int Activations() const { return _activations; }

private:
    SdkContext _context;
    std::vector<std::string> _appIds;
    std::vector<std::string> _clientTokens;
    bool _initialized = false;
    bool _initializing = false;
    int _activations = 0;
};

} // namespace Engine::Sdk
