// The app analytics SDK: a dependency check that runs off the main thread, and events with text
// parameters once the check has passed.
#pragma once

#include <functional>
#include <optional>
#include <string>
#include <vector>

namespace Engine::Sdk {

enum class DependencyStatus { Available, Missing, Disabled, UpdateRequired, PermissionDenied, Other };
const char* NameOf(DependencyStatus status);

struct AppAnalyticsParameter {
    std::string Name;
    // None is a parameter without a text value.
    std::optional<std::string> Value;
};

class IAppAnalyticsSdk {
public:
    virtual ~IAppAnalyticsSdk() = default;

    // The check runs on another thread; onComplete is handed back and runs on the main thread in a later
    // frame, so it may touch game state.
    virtual void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) = 0;
    virtual void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& params) = 0;
};

} // namespace Engine::Sdk
