// The local SDKs' event log: every call and event as one JSON line in "sdk_events.jsonl" in the data
// folder, so a run can be inspected afterwards. Safe to append from any thread.
#pragma once

#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

namespace Engine::Sdk {

class SdkEventLog {
public:
    static constexpr const char* FileName = "sdk_events.jsonl";

    // An empty folder keeps no file: the calls are counted but written nowhere.
    explicit SdkEventLog(std::string folder);
    SdkEventLog(const SdkEventLog&) = delete;
    SdkEventLog& operator=(const SdkEventLog&) = delete;

    // sdk is one of "kit", "mediation", "social", "game_analytics", "attribution", "app_analytics". name
    // and params are left out of the line when empty / null; the fields of extra (an object: outcome,
    // refusal, ...) are added beside them. Values that are secret must never be passed.
    void Append(std::string_view sdk, std::string_view call, std::string_view name = {},
                const nlohmann::json& params = nullptr, const nlohmann::json& extra = nullptr);

    const std::string& Path() const { return _path; }
    // Lines appended by this log since it was made (written or not).
    int AppendedCount() const;

    struct ReadResult {
        std::vector<nlohmann::json> Lines;
        // Empty on success; otherwise names the file, the line and what was wrong with it.
        std::string Error;
        bool Ok() const { return Error.empty(); }
    };
    // Reads a log back; a missing file is an empty log.
    static ReadResult Read(const std::string& path);

private:
    std::string _path;
    mutable std::mutex _mutex;
    std::ofstream _file;
    bool _openFailed = false;
    int _appended = 0;
};

} // namespace Engine::Sdk
