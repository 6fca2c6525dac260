/*
 * Turns typed event parameters into JSON and fills index-addressed settings lists; no parameters
 * give an empty object, not null.
 */
#include "platform/services/SdkTypes.hpp"

namespace Engine::Sdk {

nlohmann::json ToJson(const EventValue& value) {
    return std::visit([](const auto& held) { return nlohmann::json(held); }, value);
}

nlohmann::json ToJson(const EventParams& params) {
    nlohmann::json out = nlohmann::json::object();
    for (const auto& [key, value] : params)
        out[key] = ToJson(value);
    return out;
}

// A gap below index is filled with empty strings: setting entry 3 of a one-entry list leaves
// entries 1 and 2 empty.
void SetEntry(std::vector<std::string>& list, int index, const std::string& value) {
    if (index < 0)
        return;
    if (list.size() <= static_cast<size_t>(index))
        list.resize(static_cast<size_t>(index) + 1);
    list[static_cast<size_t>(index)] = value;
}

} // namespace Engine::Sdk
