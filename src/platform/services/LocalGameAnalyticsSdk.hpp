// The desktop's game analytics SDK: needs both keys of the running platform to start, refuses events
// before it has started, and logs every call without the secret keys.
#pragma once

#include <array>
#include <string>

#include "platform/services/IGameAnalyticsSdk.hpp"
#include "platform/services/SdkContext.hpp"
#include "platform/services/SdkTypes.hpp"

namespace Engine::Sdk {

class LocalGameAnalyticsSdk final : public IGameAnalyticsSdk {
public:
    explicit LocalGameAnalyticsSdk(SdkContext context, DevicePlatform platform = DevicePlatform::Android)
        : _context(context), _platform(platform) {}

    void SetPlatformKeys(int entry, const std::string& gameKey, const std::string& secretKey) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;

private:
    struct Keys {
        std::string GameKey;
        std::string SecretKey;
    };

    SdkContext _context;
    DevicePlatform _platform;
    std::array<Keys, 2> _keys;
    bool _initialized = false;
};

} // namespace Engine::Sdk
