// The desktop's app analytics SDK. Its dependency check really runs on a worker thread, which posts the
// completion to the main-thread queue; events are taken once a check has found the dependencies available.
#pragma once

#include <atomic>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/services/IAppAnalyticsSdk.hpp"
#include "platform/services/SdkContext.hpp"

namespace Engine::Sdk {

class LocalAppAnalyticsSdk final : public IAppAnalyticsSdk {
public:
    // outcome is what the check finds on this machine (tests choose it).
    explicit LocalAppAnalyticsSdk(SdkContext context, DependencyStatus outcome = DependencyStatus::Available);
    // Joins the worker threads, so none outlives the SDK.
    ~LocalAppAnalyticsSdk() override;
    LocalAppAnalyticsSdk(const LocalAppAnalyticsSdk&) = delete;
    LocalAppAnalyticsSdk& operator=(const LocalAppAnalyticsSdk&) = delete;

    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) override;
    void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& params) override;

    // Waits for every check started so far to finish its work (its completion still waits for the
    // main-thread queue). Main thread; for tests and shutdown.
    void WaitForChecks();
    // The threads the checks ran on, in the order they finished.
    std::vector<std::thread::id> CheckThreads() const;

private:
    SdkContext _context;
    const DependencyStatus _outcome;
    std::atomic<bool> _available{false};
    mutable std::mutex _mutex;
    std::vector<std::thread::id> _checkThreads;
    std::vector<std::thread> _workers;
};

} // namespace Engine::Sdk
