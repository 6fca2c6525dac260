/*
 * Streams log files through a fixed buffer, rebuilding lines that cross buffer ends and passing
 * each non-blank one to the event or damage callback. ReadFolder runs ReadFile over two files and
 * carries a callback's request to stop from the first to the second.
 */
#include "platform/services/SdkEventLogReader.hpp"

#include <array>
#include <cerrno>
#include <cstdio>
#include <cstring>
#include <filesystem>
#include <memory>
#include <system_error>

#include "platform/services/SdkEventLog.hpp"

namespace Engine::Sdk {
namespace {

struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Why the line is not an event; empty when it is one.
std::string Judge(const std::string& text, nlohmann::json& event) {
    event = nlohmann::json::parse(text, nullptr, false);
    if (event.is_discarded() || !event.is_object())
        return "is not a JSON object";
    // The contains tests come first because operator[] on a missing key would insert it.
    if (!event.contains("sdk") || !event["sdk"].is_string() || !event.contains("call") ||
        !event["call"].is_string())
        return "lacks the text fields sdk and call";
    return {};
}

} // namespace

Status SdkEventLogReader::ReadFile(const std::string& path, const OnEvent& onEvent,
                                   const OnDamage& onDamage) {
    std::error_code error;
    if (!std::filesystem::exists(path, error))
        return Status::Success();
    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "rb"));
    if (file == nullptr)
        return Status::Failure(path + ": cannot be opened for reading (" + std::strerror(errno) + ")");

    std::string line;
    bool tooLong = false;
    int64_t number = 0;
    // Hands over the line gathered so far; false once a callback asks to stop.
    auto finish = [&](bool cutOff) {
        // Blank lines are counted too, so reported numbers match the file.
        ++number;
        bool goOn = true;
        if (tooLong) {
            goOn = onDamage({path, number, "is longer than " + std::to_string(MaxLineBytes) + " bytes"});
        } else if (!line.empty()) {
            nlohmann::json event;
            std::string wrong = Judge(line, event);
            // A last line that lacks only its newline but parses as an event is still delivered.
            if (!wrong.empty() && cutOff)
                wrong = "is cut off";
            goOn = wrong.empty() ? onEvent(event) : onDamage({path, number, wrong});
        }
        line.clear();
        tooLong = false;
        return goOn;
    };

    std::array<char, size_t{64} * 1024> buffer{};
    size_t read = 0;
    while ((read = std::fread(buffer.data(), 1, buffer.size(), file.get())) > 0) {
        for (size_t start = 0; start < read;) {
            const void* found = std::memchr(buffer.data() + start, '\n', read - start);
            const size_t end = found != nullptr
                                   ? static_cast<size_t>(static_cast<const char*>(found) - buffer.data())
                                   : read;
            // With 65530 bytes gathered, a further 10 exceed the 65536 limit. The swap releases
            // the memory, and the rest of the line is skipped up to its newline.
            if (!tooLong && line.size() + (end - start) > MaxLineBytes) {
                tooLong = true;
                std::string().swap(line);
            }
            if (!tooLong)
                line.append(buffer.data() + start, end - start);
            // The piece stays in line and the next buffer continues it.
            if (found == nullptr)
                break;
            // Stopping at a callback's wish is a success, not a failure.
            if (!finish(false))
                return Status::Success();
            start = end + 1;
        }
    }
    // fread returns 0 at the end and on errors alike; after an error the unfinished line is not
    // reported.
    if (std::ferror(file.get()))
        return Status::Failure(path + ": reading failed after line " + std::to_string(number));
    // A last line without its end is what a crash in the middle of a write leaves.
    if (!line.empty() || tooLong)
        finish(true);
    return Status::Success();
}

Status SdkEventLogReader::ReadFolder(const std::string& folder, const OnEvent& onEvent,
                                     const OnDamage& onDamage) {
    const std::string current = (std::filesystem::path(folder) / SdkEventLog::FileName).string();
    // ReadFile returns success even when stopped, so the wrappers record the stop here; otherwise
    // the current file would be read after it.
    bool stopped = false;
    auto event = [&](nlohmann::json& line) { return !(stopped = !onEvent(line)); };
    auto damage = [&](const Damage& damaged) { return !(stopped = !onDamage(damaged)); };
    Status older = ReadFile(current + SdkEventLog::RotatedSuffix, event, damage);
    if (!older.Ok() || stopped)
        return older;
    return ReadFile(current, event, damage);
}

} // namespace Engine::Sdk
