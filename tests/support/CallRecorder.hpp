// What the recording test doubles keep: each call with its name and arguments, in call order, so a game
// test can assert on exactly what was asked of a device service or SDK.
#pragma once

#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Sdk {

struct RecordedCall {
    std::string Call;
    // The event, channel or ad unit the call names; empty when it has none.
    std::string Name;
    nlohmann::json Params;
};

class CallRecorder {
public:
    void Record(std::string call, std::string name = {}, nlohmann::json params = nullptr) {
        _calls.push_back({std::move(call), std::move(name), std::move(params)});
    }
    const std::vector<RecordedCall>& Calls() const { return _calls; }
    int Count(std::string_view call) const;
    // The most recent call of that kind, or nullptr.
    const RecordedCall* Last(std::string_view call) const;
    // The call names in order, for asserting a sequence in one line.
    std::vector<std::string> Sequence() const;
    void Clear() { _calls.clear(); }

private:
    std::vector<RecordedCall> _calls;
};

} // namespace Engine::Sdk
