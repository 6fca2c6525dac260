/*
 * Stores a key pair per platform entry, initialises from the pair of the running platform and logs
 * progression events. SetPlatformKeys has to come before Initialize, which sets the _initialized
 * flag that AddProgressionEvent checks. Refused events and initialisations also go into the event
 * log, with a refused field.
 */
#include "platform/services/LocalGameAnalyticsSdk.hpp"

#include "platform/Log.hpp"
#include "platform/services/SdkEventLog.hpp"

namespace Engine::Sdk {
namespace {

constexpr const char* GameAnalyticsSdkName = "game_analytics";

} // namespace

const char* NameOf(ProgressionStatus status) {
    switch (status) {
    case ProgressionStatus::Start:
        return "Start";
    case ProgressionStatus::Complete:
        return "Complete";
    case ProgressionStatus::Fail:
        return "Fail";
    }
    return "Undefined";
}

void LocalGameAnalyticsSdk::SetPlatformKeys(int entry, const std::string& gameKey,
                                            const std::string& secretKey) {
    // Neither key goes into the log: the secret one must not, and the other is no use there.
    _context.Log.Append(
        GameAnalyticsSdkName, "set_platform_keys", {},
        {{"entry", entry}, {"game_key_set", !gameKey.empty()}, {"secret_key_set", !secretKey.empty()}});
    // The range check guards the cast below: an entry of -1 would turn into a huge index. The call
    // has already been logged by then, whatever the entry.
    if (entry < 0 || entry >= static_cast<int>(_keys.size()))
        return Log::Error("[GAME ANALYTICS] Platform entry " + std::to_string(entry) +
                          " does not exist (0 iOS, 1 Android).");
    _keys[static_cast<size_t>(entry)] = {gameKey, secretKey};
}

void LocalGameAnalyticsSdk::Initialize() {
    // Any platform other than iOS uses entry 1.
    const Keys& keys = _keys[_platform == DevicePlatform::Ios ? 0 : 1];
    // Both keys are needed. After a refusal here, setting the missing keys and calling again
    // works.
    if (keys.GameKey.empty() || keys.SecretKey.empty()) {
        Log::Error("[GAME ANALYTICS] Cannot initialise: the keys of the running platform are not set.");
        _context.Log.Append(GameAnalyticsSdkName, "initialize", {}, nullptr, {{"refused", "keys missing"}});
        return;
    }
    _initialized = true;
    _context.Log.Append(GameAnalyticsSdkName, "initialize");
}

void LocalGameAnalyticsSdk::AddProgressionEvent(ProgressionStatus status, const std::string& progression) {
    nlohmann::json extra = nlohmann::json::object();
    if (!_initialized) {
        Log::Warning("[GAME ANALYTICS] Progression event before initialisation is dropped.");
        extra["refused"] = "not initialized";
    }
    _context.Log.Append(GameAnalyticsSdkName, "progression_event", progression, {{"status", NameOf(status)}},
                        extra);
}

} // namespace Engine::Sdk
