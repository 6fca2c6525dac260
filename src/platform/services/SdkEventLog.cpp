#include "platform/services/SdkEventLog.hpp"

#include <filesystem>
#include <system_error>

#include "platform/Log.hpp"
#include "platform/services/SdkEventLogReader.hpp"

namespace Engine::Sdk {

SdkEventLog::SdkEventLog(std::string folder)
    : _path(folder.empty() ? std::string() : (std::filesystem::path(folder) / FileName).string()) {}

void SdkEventLog::Append(std::string_view sdk, std::string_view call, std::string_view name,
                         const nlohmann::json& params, const nlohmann::json& extra) {
    nlohmann::json line = {{"sdk", sdk}, {"call", call}};
    if (!name.empty())
        line["name"] = name;
    if (!params.is_null())
        line["params"] = params;
    if (extra.is_object())
        for (const auto& [key, value] : extra.items())
            if (!line.contains(key))
                line[key] = value;
    // Replace keeps a stray invalid UTF-8 byte from an event name from throwing out of the log.
    std::string text = line.dump(-1, ' ', false, nlohmann::json::error_handler_t::replace);

    std::lock_guard lock(_mutex);
    ++_appended;
    if (_path.empty() || _openFailed)
        return;
    if (!ReadyToWrite(text.size() + 1)) {
        ++_skipped;
        return;
    }
    _file << text << '\n';
    // One flush per line, so a crash loses at most the line being written.
    _file.flush();
    if (!_file) {
        Log::Error("[SDK] Writing to the SDK event log " + _path + " failed.");
        _file.clear();
        return;
    }
    _fileBytes += text.size() + 1;
}

bool SdkEventLog::ReadyToWrite(size_t lineBytes) {
    namespace fs = std::filesystem;
    std::error_code error;
    if (_file.is_open() && _fileBytes + lineBytes > MaxFileBytes) {
        _file.close();
        fs::rename(_path, _path + RotatedSuffix, error);
        if (error) {
            // A log that cannot rotate stops rather than grow.
            _openFailed = true;
            Log::Error("[SDK] The SDK event log " + _path + " is full and could not be rotated (" +
                       error.message() + "); no more events are written.");
            return false;
        }
    }
    if (!_file.is_open()) {
        // Append mode: lines of earlier runs stay, and a second log on the same file never overwrites.
        _file.open(_path, std::ios::out | std::ios::app | std::ios::binary);
        if (!_file.is_open()) {
            _openFailed = true;
            Log::Error("[SDK] Cannot open the SDK event log " + _path + " for appending.");
            return false;
        }
        std::uintmax_t size = fs::file_size(_path, error);
        _fileBytes = error ? 0 : size;
        _untilRoomCheck = 0;
        // A file of an earlier run may already be past the bound.
        if (_fileBytes + lineBytes > MaxFileBytes && _fileBytes > 0)
            return ReadyToWrite(lineBytes);
    }
    if (--_untilRoomCheck <= 0) {
        // Looking at the free room costs a system call, so it is done every few lines.
        constexpr int linesBetweenChecks = 32;
        _untilRoomCheck = linesBetweenChecks;
        bool hadRoom = _roomLeft;
        _roomLeft = RoomOnDisk();
        if (hadRoom && !_roomLeft)
            Log::Warning("[SDK] The disk is nearly full; SDK events are not logged until there is room.");
    }
    return _roomLeft;
}

bool SdkEventLog::RoomOnDisk() const {
    std::error_code error;
    std::filesystem::space_info space =
        std::filesystem::space(std::filesystem::path(_path).parent_path(), error);
    // Where the room cannot be told, the size bound alone has to do.
    return error || space.available >= ReservedFreeBytes;
}

int SdkEventLog::SkippedCount() const {
    std::lock_guard lock(_mutex);
    return _skipped;
}

int SdkEventLog::AppendedCount() const {
    std::lock_guard lock(_mutex);
    return _appended;
}

Result<SdkEventLog::Lines> SdkEventLog::Read(const std::string& path) {
    Lines lines;
    std::string damage;
    Status read = SdkEventLogReader::ReadFile(
        path,
        [&](nlohmann::json& line) {
            lines.push_back(std::move(line));
            return true;
        },
        [&](const SdkEventLogReader::Damage& damaged) {
            damage = damaged.Text();
            return false;
        });
    if (!read.Ok())
        return Result<Lines>::Failure(read.Error(), std::move(lines));
    if (!damage.empty())
        return Result<Lines>::Failure(damage, std::move(lines));
    return Result<Lines>::Success(std::move(lines));
}

} // namespace Engine::Sdk
