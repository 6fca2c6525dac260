/*
 * Routes each log line past a level filter to one process-wide sink, or to stderr when no sink is
 * installed. The console path turns the rich-text markup into ANSI codes or strips it, using one
 * shared tag recogniser. A capture installs itself as the sink while it lives and stores the raw
 * text with its markup.
 */
#include "platform/Log.hpp"

#include <atomic>
#include <cstdio>
#include <cstdlib>
#include <unistd.h>

namespace Engine {
namespace {

// Held around each print so that lines from different threads do not interleave.
std::mutex consoleMutex;
std::atomic<ILogSink*> currentSink{nullptr};
std::atomic<int> minimumLevel{static_cast<int>(LogLevel::Info)};

const char* LevelLabel(LogLevel level) {
    switch (level) {
    case LogLevel::Info:
        return "info";
    case LogLevel::Warning:
        return "warning";
    case LogLevel::Error:
        return "error";
    }
    return "?";
}

void WriteConsole(LogLevel level, std::string_view text) {
    // Decided on the first console line and kept for the process; later changes to the environment
    // or to stderr have no effect here.
    static const bool colour = Log::ConsoleUsesColour();
    std::string body = colour ? RichTextToAnsi(text) : StripRichText(text);
    std::lock_guard lock(consoleMutex);
    if (colour && level != LogLevel::Info) {
        const char* colour = level == LogLevel::Error ? "\x1b[31m" : "\x1b[33m";
        std::fprintf(stderr, "%s[%s]\x1b[0m %s\n", colour, LevelLabel(level), body.c_str());
    } else {
        std::fprintf(stderr, "[%s] %s\n", LevelLabel(level), body.c_str());
    }
}

// Reads a markup tag starting at text[pos] == '<'; returns its length, or 0 when it is not one we know.
size_t TagLength(std::string_view text, size_t pos, std::string_view& inner) {
    size_t end = text.find('>', pos);
    if (end == std::string_view::npos)
        return 0;
    // For a bold tag at position 0 the closing bracket is at 2, so inner is "b" and the returned
    // length is 3, brackets included.
    inner = text.substr(pos + 1, end - pos - 1);
    bool known = inner == "b" || inner == "/b" || inner == "/color" || inner.rfind("color=", 0) == 0;
    return known ? end - pos + 1 : 0;
}

} // namespace

void Log::Info(std::string_view text) {
    Write(LogLevel::Info, text);
}
void Log::Warning(std::string_view text) {
    Write(LogLevel::Warning, text);
}
void Log::Error(std::string_view text) {
    Write(LogLevel::Error, text);
}

void Log::Write(LogLevel level, std::string_view text) {
    // Relies on LogLevel being declared in rising severity: with Warning (1) as minimum, Info (0)
    // is dropped.
    if (static_cast<int>(level) < minimumLevel.load())
        return;
    // The pointer is read once, so the test and the call use the same sink; that sink must outlive
    // writes already under way.
    if (ILogSink* sink = currentSink.load())
        sink->Write(level, text);
    else
        WriteConsole(level, text);
}

ILogSink* Log::SetSink(ILogSink* sink) {
    return currentSink.exchange(sink);
}
void Log::SetMinimumLevel(LogLevel level) {
    minimumLevel.store(static_cast<int>(level));
}

void Log::WriteConsole(LogLevel level, std::string_view text) {
    // The qualifier selects the file-local function; an unqualified call would find this member
    // and recurse without end.
    Engine::WriteConsole(level, text);
}

bool Log::ConsoleUsesColour() {
    const char* noColour = std::getenv("NO_COLOR");
    // An empty NO_COLOR counts as unset.
    return isatty(fileno(stderr)) != 0 && (noColour == nullptr || noColour[0] == '\0');
}

std::string StripRichText(std::string_view text) {
    std::string out;
    out.reserve(text.size());
    for (size_t i = 0; i < text.size();) {
        std::string_view inner;
        // Length 0 means ordinary text, so an unknown tag or a lone bracket is copied through
        // character by character.
        size_t length = text[i] == '<' ? TagLength(text, i, inner) : 0;
        if (length > 0) {
            i += length;
        } else {
            out += text[i++];
        }
    }
    return out;
}

std::string RichTextToAnsi(std::string_view text) {
    std::string out;
    out.reserve(text.size() + 16);
    for (size_t i = 0; i < text.size();) {
        std::string_view inner;
        size_t length = text[i] == '<' ? TagLength(text, i, inner) : 0;
        if (length == 0) {
            out += text[i++];
            continue;
        }
        if (inner == "b") {
            out += "\x1b[1m";
        } else if (inner.rfind("color=#", 0) == 0 && inner.size() >= 13) {
            // Two hex digits per channel start at 7, 9 and 11, after "color=#"; ff8000 gives
            // 255;128;0. The size check of 13 guarantees all six, and alpha digits beyond them are
            // ignored.
            auto hex = [&](size_t at) {
                std::string digits(inner.substr(at, 2));
                return static_cast<int>(std::strtol(digits.c_str(), nullptr, 16));
            };
            out += "\x1b[38;2;" + std::to_string(hex(7)) + ";" + std::to_string(hex(9)) + ";" +
                   std::to_string(hex(11)) + "m";
        } else {
            // The reset code ends bold and colour together.
            out += "\x1b[0m";
        }
        i += length;
    }
    return out;
}

LogCapture::LogCapture(bool echo) : _previous(Log::SetSink(this)), _echo(echo) {}

LogCapture::~LogCapture() {
    // Puts back the sink found at construction, so nested captures must end in reverse order of
    // creation.
    Log::SetSink(_previous);
}

void LogCapture::Write(LogLevel level, std::string_view text) {
    {
        // Released before the echo, so the capture's lock is not held during console output.
        std::lock_guard lock(_mutex);
        _lines.push_back({level, std::string(text)});
    }
    if (_echo)
        WriteConsole(level, text);
}

std::vector<LogLine> LogCapture::Lines() const {
    std::lock_guard lock(_mutex);
    // The copy is made under the lock, so the caller can read it while other threads keep logging.
    return _lines;
}

int LogCapture::Count(LogLevel level, std::string_view fragment) const {
    std::lock_guard lock(_mutex);
    int count = 0;
    for (const LogLine& line : _lines)
        if (line.Level == level && line.Text.find(fragment) != std::string::npos)
            ++count;
    return count;
}

void LogCapture::Clear() {
    std::lock_guard lock(_mutex);
    _lines.clear();
}

} // namespace Engine
