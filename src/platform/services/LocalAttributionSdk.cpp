/*
 * Keeps the attribution state and logs the calls that act on it. Start accepts one configuration
 * and sets _started, which TrackEvent checks; pause and resume are logged in either state. Refused
 * calls are logged as well, with the reason in a refused field.
 */
#include "platform/services/LocalAttributionSdk.hpp"

#include "platform/Log.hpp"
#include "platform/services/SdkEventLog.hpp"

namespace Engine::Sdk {
namespace {

constexpr const char* AttributionSdkName = "attribution";

const char* NameOf(AttributionLogLevel level) {
    // Indexed by the enumerator's value, so the order must match AttributionLogLevel: Warn is 3
    // and gives "warn". A value past the end gives "unknown".
    constexpr const char* names[] = {"verbose", "debug", "info", "warn", "error", "assert", "suppress"};
    auto index = static_cast<size_t>(level);
    return index < std::size(names) ? names[index] : "unknown";
}

} // namespace

void LocalAttributionSdk::Start(const AttributionConfig& config) {
    // Built before the checks so that refused starts log the same fields; the token appears only
    // as whether it is set.
    nlohmann::json params = {
        {"environment", config.Environment == AttributionEnvironment::Production ? "production" : "sandbox"},
        {"token_set", !config.AppToken.empty()},
        {"allow_suppress_log_level", config.AllowSuppressLogLevel},
        {"log_level", NameOf(config.LogLevel)},
        {"send_in_background", config.SendInBackground}};
    if (_started) {
        Log::Warning("[ATTRIBUTION] Already started; the new configuration is ignored.");
        _context.Log.Append(AttributionSdkName, "start", {}, params, {{"refused", "already started"}});
        return;
    }
    // A start refused here leaves _started false, so a later call with a token can still succeed.
    if (config.AppToken.empty()) {
        Log::Error("[ATTRIBUTION] Cannot start without an app token.");
        _context.Log.Append(AttributionSdkName, "start", {}, params, {{"refused", "no app token"}});
        return;
    }
    _config = config;
    _started = true;
    _context.Log.Append(AttributionSdkName, "start", {}, params);
}

void LocalAttributionSdk::TrackEvent(const AttributionEvent& attributionEvent) {
    nlohmann::json extra = nlohmann::json::object();
    if (!_started) {
        Log::Warning("[ATTRIBUTION] Event " + attributionEvent.EventToken + " before start is dropped.");
        extra["refused"] = "not started";
    }
    _context.Log.Append(AttributionSdkName, "track_event", attributionEvent.EventToken,
                        ToJson(attributionEvent.CallbackParams), extra);
}

void LocalAttributionSdk::OnPause() {
    _context.Log.Append(AttributionSdkName, "pause");
}

void LocalAttributionSdk::OnResume() {
    _context.Log.Append(AttributionSdkName, "resume");
}

} // namespace Engine::Sdk
