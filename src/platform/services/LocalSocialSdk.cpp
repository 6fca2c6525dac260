/*
 * Defers its start: Initialize only posts work to the main-thread queue, and that work later sets
 * the flag and calls back. An application id at index 0 has to be set first. Calls are logged even
 * when they are refused, so the log shows what the game tried.
 */
#include "platform/services/LocalSocialSdk.hpp"

#include "platform/Log.hpp"
#include "platform/services/MainThreadQueue.hpp"
#include "platform/services/SdkEventLog.hpp"

namespace Engine::Sdk {
namespace {

constexpr const char* SocialSdkName = "social";

} // namespace

// Posted work captures this and is tagged with it, so it has to be withdrawn before the object
// goes.
LocalSocialSdk::~LocalSocialSdk() {
    _context.MainThread.Cancel(this);
}

void LocalSocialSdk::SetAppId(int index, const std::string& appId) {
    _context.Log.Append(SocialSdkName, "set_app_id", {}, {{"index", index}, {"app_id", appId}});
    // The call is already logged at this point; returning keeps a negative index from reaching
    // SetEntry.
    if (index < 0)
        return Log::Error("[SOCIAL] App id index " + std::to_string(index) + " is out of range.");
    SetEntry(_appIds, index, appId);
}

void LocalSocialSdk::SetClientToken(int index, const std::string& clientToken) {
    // The token itself stays out of the log.
    _context.Log.Append(SocialSdkName, "set_client_token", {},
                        {{"index", index}, {"token_set", !clientToken.empty()}});
    if (index < 0)
        return Log::Error("[SOCIAL] Client token index " + std::to_string(index) + " is out of range.");
    SetEntry(_clientTokens, index, clientToken);
}

void LocalSocialSdk::Initialize(std::function<void()> onInitialized) {
    _context.Log.Append(SocialSdkName, "initialize");
    // Only the entry at index 0 counts, and onInitialized is never called on this path.
    if (_appIds.empty() || _appIds.front().empty()) {
        Log::Error("[SOCIAL] Cannot initialise: no application id is set.");
        return;
    }
    // While the first start is still queued, this callback lands behind it and so runs once
    // _initialized is true; Post ignores an empty one.
    if (_initialized || _initializing) {
        // Already (being) started: the caller still hears of it, on the next frame like the first caller.
        _context.MainThread.Post(std::move(onInitialized), this);
        return;
    }
    _initializing = true;
    _context.MainThread.Post(
        [this, onInitialized = std::move(onInitialized)] {
            // Both flags change before the callback, so it can call ActivateApp or log events at
            // once.
            _initializing = false;
            _initialized = true;
            _context.Log.Append(SocialSdkName, "initialized");
            if (onInitialized)
                onInitialized();
        },
        this);
}

void LocalSocialSdk::ActivateApp() {
    if (!_initialized) {
        Log::Warning("[SOCIAL] ActivateApp before the SDK is initialised is ignored.");
        _context.Log.Append(SocialSdkName, "activate_app", {}, nullptr, {{"refused", "not initialized"}});
        return;
    }
    ++_activations;
    _context.Log.Append(SocialSdkName, "activate_app");
}

void LocalSocialSdk::LogAppEvent(const std::string& name, std::optional<double> valueToSum,
                                 const EventParams& params) {
    nlohmann::json fields = nlohmann::json::object();
    if (valueToSum)
        fields["value_to_sum"] = *valueToSum;
    if (!_initialized) {
        Log::Warning("[SOCIAL] App event " + name + " before the SDK is initialised is dropped.");
        // The entry is written either way; this field marks the events that were dropped.
        fields["refused"] = "not initialized";
    }
    _context.Log.Append(SocialSdkName, "log_app_event", name, ToJson(params), fields);
}

} // namespace Engine::Sdk
