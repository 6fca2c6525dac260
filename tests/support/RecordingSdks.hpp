// Test doubles of the social-network, game analytics, attribution and app analytics SDKs: each records
// every call and lets the test choose what the SDK reports (initialised or not, a check's status).
#pragma once

#include <vector>

#include "CallRecorder.hpp"
#include "platform/services/IAppAnalyticsSdk.hpp"
#include "platform/services/IAttributionSdk.hpp"
#include "platform/services/IGameAnalyticsSdk.hpp"
#include "platform/services/ISocialSdk.hpp"

namespace Engine::Sdk {

class RecordingSocialSdk final : public ISocialSdk {
public:
    void SetAppId(int index, const std::string& appId) override;
    void SetClientToken(int index, const std::string& clientToken) override;
    bool IsInitialized() const override { return _initialized; }
    void Initialize(std::function<void()> onInitialized) override;
    void ActivateApp() override { Recorder.Record("activate_app"); }
    void LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                     const EventParams& params) override;

    CallRecorder Recorder;
    // Values as set, tokens included: the double is test-only and never writes them anywhere.
    std::vector<std::string> AppIds;
    std::vector<std::string> ClientTokens;
    void SetInitialized(bool initialized) { _initialized = initialized; }
    // Marks the SDK initialised and runs the completions Initialize was given, in order.
    void CompleteInitialize();

private:
    bool _initialized = false;
    std::vector<std::function<void()>> _pending;
};

class RecordingGameAnalyticsSdk final : public IGameAnalyticsSdk {
public:
    struct Keys {
        std::string GameKey;
        std::string SecretKey;
    };

    void SetPlatformKeys(int entry, const std::string& gameKey, const std::string& secretKey) override;
    void Initialize() override;
    bool IsInitialized() const override { return _initialized; }
    void AddProgressionEvent(ProgressionStatus status, const std::string& progression) override;

    CallRecorder Recorder;
    // Entry 0 iOS, 1 Android.
    Keys Platforms[2];

private:
    bool _initialized = false;
};

class RecordingAttributionSdk final : public IAttributionSdk {
public:
    void Start(const AttributionConfig& config) override;
    bool IsStarted() const override { return _started; }
    void TrackEvent(const AttributionEvent& attributionEvent) override;
    void OnPause() override { Recorder.Record("pause"); }
    void OnResume() override { Recorder.Record("resume"); }

    CallRecorder Recorder;
    AttributionConfig LastConfig;
    std::vector<AttributionEvent> Events;

private:
    bool _started = false;
};

class RecordingAppAnalyticsSdk final : public IAppAnalyticsSdk {
public:
    void CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) override;
    void LogEvent(const std::string& name, const std::vector<AppAnalyticsParameter>& params) override;

    CallRecorder Recorder;
    struct LoggedEvent {
        std::string Name;
        std::vector<AppAnalyticsParameter> Params;
    };
    std::vector<LoggedEvent> Events;
    // Runs the completions of the checks asked for so far with status, on the calling thread.
    void CompleteChecks(DependencyStatus status);
    int PendingChecks() const { return static_cast<int>(_pending.size()); }

private:
    std::vector<std::function<void(DependencyStatus)>> _pending;
};

} // namespace Engine::Sdk
