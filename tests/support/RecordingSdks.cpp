/*
 * These doubles record each call and keep selected arguments in public members for the test to
 * read. The social and app analytics doubles hold completions back until the test calls
 * CompleteInitialize or CompleteChecks. The game analytics and attribution doubles have no such
 * step and change state within the call itself.
 */
#include "RecordingSdks.hpp"

namespace Engine::Sdk {
void RecordingSocialSdk::SetAppId(int index, const std::string& appId) {
    Recorder.Record("set_app_id", {}, {{"index", index}, {"app_id", appId}});
    SetEntry(AppIds, index, appId);
}

void RecordingSocialSdk::SetClientToken(int index, const std::string& clientToken) {
    // Only the index is recorded; the token is kept in ClientTokens, so a test checks its value
    // there.
    Recorder.Record("set_client_token", {}, {{"index", index}});
    SetEntry(ClientTokens, index, clientToken);
}

void RecordingSocialSdk::Initialize(std::function<void()> onInitialized) {
    Recorder.Record("initialize");
    // The SDK does not count as initialised yet. Several calls before CompleteInitialize each
    // leave a completion, and all of them are run then.
    _pending.push_back(std::move(onInitialized));
}

void RecordingSocialSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                     const EventParams& params) {
    nlohmann::json fields = {{"parameters", ToJson(params)}};
    // The key is present even without a value, then holding null, so an absent value differs from
    // 0.
    fields["value_to_sum"] = valueToSum ? nlohmann::json(*valueToSum) : nlohmann::json();
    Recorder.Record("log_app_event", name, fields);
}

void RecordingSocialSdk::CompleteInitialize() {
    // Set ahead of the completions, so one that checks IsInitialized sees true.
    _initialized = true;
    std::vector<std::function<void()>> pending;
    // A completion may call Initialize again, and growing the vector being looped over would
    // invalidate the loop. After the swap such a call lands in the empty _pending and waits for
    // the next CompleteInitialize.
    pending.swap(_pending);
    for (auto& completion : pending)
        if (completion)
            completion();
}

void RecordingGameAnalyticsSdk::SetPlatformKeys(int entry, const std::string& gameKey,
                                                const std::string& secretKey) {
    Recorder.Record("set_platform_keys", {}, {{"entry", entry}});
    // Platforms has two entries. Another index, such as 2, is still recorded but stores no keys.
    if (entry >= 0 && entry < 2)
        Platforms[entry] = {gameKey, secretKey};
}

void RecordingGameAnalyticsSdk::Initialize() {
    Recorder.Record("initialize");
    _initialized = true;
}

void RecordingGameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status,
                                                    const std::string& progression) {
    Recorder.Record("progression_event", progression, {{"status", NameOf(status)}});
}

void RecordingAttributionSdk::Start(const AttributionConfig& config) {
    Recorder.Record("start");
    // Only the latest configuration is kept, and the recorded call carries none of it, so a test
    // reads LastConfig for the details.
    LastConfig = config;
    _started = true;
}

void RecordingAttributionSdk::TrackEvent(const AttributionEvent& attributionEvent) {
    Recorder.Record("track_event", attributionEvent.EventToken, ToJson(attributionEvent.CallbackParams));
    Events.push_back(attributionEvent);
}

void RecordingAppAnalyticsSdk::CheckAndFixDependencies(std::function<void(DependencyStatus)> onComplete) {
    Recorder.Record("check_dependencies");
    _pending.push_back(std::move(onComplete));
}

void RecordingAppAnalyticsSdk::LogEvent(const std::string& name,
                                        const std::vector<AppAnalyticsParameter>& params) {
    // Starting from an object makes an event without parameters record {} instead of null. If a
    // name occurs twice the later value wins here, while Events keeps both.
    nlohmann::json fields = nlohmann::json::object();
    for (const AppAnalyticsParameter& param : params)
        fields[param.Name] = param.Value ? nlohmann::json(*param.Value) : nlohmann::json();
    Recorder.Record("log_event", name, fields);
    Events.push_back({name, params});
}

void RecordingAppAnalyticsSdk::CompleteChecks(DependencyStatus status) {
    std::vector<std::function<void(DependencyStatus)>> pending;
    // As in CompleteInitialize, a check requested from within a completion waits for the next
    // round.
    pending.swap(_pending);
    for (auto& completion : pending)
        if (completion)
            completion(status);
}

} // namespace Engine::Sdk
