#include "platform/services/LocalAppAnalyticsSdk.hpp"

#include "platform/Log.hpp"
#include "platform/services/MainThreadQueue.hpp"
#include "platform/services/SdkEventLog.hpp"

namespace Engine::Sdk {
namespace {

constexpr const char* LogSource = "app_analytics";

} // namespace

const char* NameOf(DependencyStatus status) {
    switch (status) {
    case DependencyStatus::Available:
        return "Available";
    case DependencyStatus::Missing:
        return "Missing";
    case DependencyStatus::Disabled:
        return "Disabled";
    case DependencyStatus::UpdateRequired:
        return "UpdateRequired";
    case DependencyStatus::PermissionDenied:
        return "PermissionDenied";
    case DependencyStatus::Other:
        return "Other";
    }
    return "Other";
}

LocalAppAnalyticsSdk::LocalAppAnalyticsSdk(SdkContext context, DependencyStatus outcome)
    : _context(context), _outcome(outcome) {}

// Joining is required: destroying a std::thread that is still joinable calls std::terminate.
LocalAppAnalyticsSdk::~LocalAppAnalyticsSdk() {
    WaitForChecks();
}

void LocalAppAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) {
    _context.Log.Append(LogSource, "check_dependencies");
    // The worker touches only the log and the queue (both thread-safe and outliving this SDK) and this
    // SDK's own guarded fields, which the destructor's join keeps alive long enough. The completion it
    // posts does not refer to the SDK at all, so it may run after the SDK is gone.
    auto check = [this, onComplete = std::move(onComplete)]() mutable {
        DependencyStatus status = _outcome;
        if (status == DependencyStatus::Available)
            _available.store(true, std::memory_order_release);
        {
            std::lock_guard lock(_mutex);
            _checkThreads.push_back(std::this_thread::get_id());
        }
        _context.Log.Append(LogSource, "dependencies_checked", {}, {{"status", NameOf(status)}});
        _context.MainThread.Post([status, onComplete = std::move(onComplete)] {
            if (onComplete)
                onComplete(status);
        });
    };
#if defined(__EMSCRIPTEN__)
    // The page has no threads: the check runs at once, and its completion still arrives through the
    // main-thread queue, a frame later, as it would from a worker.
    check();
#else
    _workers.emplace_back(std::move(check));
#endif
}

void LocalAppAnalyticsSdk::LogEvent(const std::string& name,
                                    const std::vector<AppAnalyticsParameter>& params) {
    nlohmann::json fields = nlohmann::json::object();
    // A parameter without a value becomes JSON null: level with "3" and source without a value
    // give {"level": "3", "source": null}. A repeated name keeps the last value.
    for (const AppAnalyticsParameter& param : params)
        fields[param.Name] = param.Value ? nlohmann::json(*param.Value) : nlohmann::json();
    nlohmann::json extra = nlohmann::json::object();
    // A dropped event is still written to the log, marked as refused.
    if (!_available.load(std::memory_order_acquire)) {
        Log::Warning("[APP ANALYTICS] Event " + name + " before the dependencies are available is dropped.");
        extra["refused"] = "dependencies not available";
    }
    _context.Log.Append(LogSource, "log_event", name, fields, extra);
}

void LocalAppAnalyticsSdk::WaitForChecks() {
    for (std::thread& worker : _workers)
        if (worker.joinable())
            worker.join();
    // Emptying the list leaves a second call, such as the destructor's, nothing to join.
    _workers.clear();
}

std::vector<std::thread::id> LocalAppAnalyticsSdk::CheckThreads() const {
    std::lock_guard lock(_mutex);
    return _checkThreads;
}

} // namespace Engine::Sdk
