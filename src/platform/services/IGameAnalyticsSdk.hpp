// The game analytics SDK: per-platform keys, initialisation and progression events.
#pragma once

#include <string>

namespace Engine::Sdk {

enum class ProgressionStatus { Start, Complete, Fail };
const char* NameOf(ProgressionStatus status);

class IGameAnalyticsSdk {
public:
    virtual ~IGameAnalyticsSdk() = default;

    // Platform entry 0 is iOS, 1 is Android. The secret key is never logged.
    virtual void SetPlatformKeys(int entry, const std::string& gameKey, const std::string& secretKey) = 0;
    virtual void Initialize() = 0;
    virtual bool IsInitialized() const = 0;
    virtual void AddProgressionEvent(ProgressionStatus status, const std::string& progression) = 0;
};

} // namespace Engine::Sdk
