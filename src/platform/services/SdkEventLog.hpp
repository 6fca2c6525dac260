// The local SDKs' event log: every call and event as one JSON line in "sdk_events.jsonl" in the data
// folder, so a run can be inspected afterwards. Safe to append from any thread. The log never grows
// without bound: past MaxFileBytes the file becomes "sdk_events.jsonl.1" (replacing the one before) and a
// new file starts, and nothing is written while the disk is nearly full, so the saves always find room.
#pragma once

#include <cstdint>
#include <fstream>
#include <mutex>
#include <nlohmann/json.hpp>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Result.hpp"

namespace Engine::Sdk {

class SdkEventLog {
public:
    static constexpr const char* FileName = "sdk_events.jsonl";
    static constexpr const char* RotatedSuffix = ".1";
    // About 90 levels of events; with the one rotated file the log never takes more than twice this.
    static constexpr std::uintmax_t MaxFileBytes = std::uintmax_t{256} * 1024;
    // Appends pause while the data folder's file system has less room than this left.
    static constexpr std::uintmax_t ReservedFreeBytes = std::uintmax_t{1024} * 1024;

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
    // Lines left out because the disk was nearly full.
    int SkippedCount() const;

    using Lines = std::vector<nlohmann::json>;
    // Reads a log back; a missing file is an empty log. An error names the file, the line and what was
    // wrong with it, and keeps the lines before it.
    static Result<Lines> Read(const std::string& path);

private:
    // Whether the next line may be written: opens the file, rotates it when full, and looks at the free
    // room now and then.
    bool ReadyToWrite(size_t lineBytes);
    bool RoomOnDisk() const;

    std::string _path;
    mutable std::mutex _mutex;
    std::ofstream _file;
    bool _openFailed = false;
    int _appended = 0;
    int _skipped = 0;
    // Bytes in the current file, as far as this log knows.
    std::uintmax_t _fileBytes = 0;
    // Lines until the free room is looked at again.
    int _untilRoomCheck = 0;
    bool _roomLeft = true;
};

} // namespace Engine::Sdk
