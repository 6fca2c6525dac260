// Values the SDKs exchange with the game: event parameters of any type, and the kit's game events that
// it relays to the other SDKs.
#pragma once

#include <cstdint>
#include <map>
#include <nlohmann/json.hpp>
#include <string>
#include <variant>
#include <vector>

namespace Engine::Sdk {

using EventValue = std::variant<std::string, int64_t, double, bool>;
using EventParams = std::map<std::string, EventValue>;

// An event the kit logged, as it hands it to its relays.
struct GameEvent {
    std::string EventName;
    ::Engine::Sdk::EventParams EventParams;
};

// The JSON form used in the event log and by the recording doubles.
nlohmann::json ToJson(const EventValue& value);
nlohmann::json ToJson(const EventParams& params);

// Sets entry index of an SDK's settings list, growing the list as needed; negative indices are ignored.
void SetEntry(std::vector<std::string>& list, int index, const std::string& value);

// The platform whose identifiers an SDK uses.
enum class DevicePlatform { Android, Ios };

} // namespace Engine::Sdk
