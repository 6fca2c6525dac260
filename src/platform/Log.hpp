// Engine console: information, warning and error lines, with a capture that tests read back.
#pragma once

#include <mutex>
#include <string>
#include <string_view>
#include <vector>

namespace Engine {

enum class LogLevel { Info, Warning, Error };

struct LogLine {
    LogLevel Level;
    std::string Text;
};

// Where log lines go. The console sink is the default; a capture replaces it while it lives.
class ILogSink {
public:
    virtual ~ILogSink() = default;
    virtual void Write(LogLevel level, std::string_view text) = 0;
};

class Log {
public:
    static void Info(std::string_view text);
    static void Warning(std::string_view text);
    static void Error(std::string_view text);
    static void Write(LogLevel level, std::string_view text);

    // Replaces the current sink and returns the previous one (nullptr means the console).
    static ILogSink* SetSink(ILogSink* sink);
    // Lines below this level are dropped before they reach any sink (the CLI quiets information).
    static void SetMinimumLevel(LogLevel level);
    // Writes one line to stderr the way the console sink does, for sinks that wrap the console (a progress
    // bar that must step aside for the line).
    static void WriteConsole(LogLevel level, std::string_view text);
    // Colour and bold on the console: only on a terminal, and never when NO_COLOR is set to anything.
    static bool ConsoleUsesColour();
};

// The console understands the rich-text markup the game writes (<color=#rrggbbaa>, <b>): on a terminal it
// becomes ANSI colour and bold, elsewhere it is stripped so log files stay plain.
std::string StripRichText(std::string_view text);
std::string RichTextToAnsi(std::string_view text);

// Captures every line written while it is alive, on any thread. Captures nest: the innermost one wins.
class LogCapture final : public ILogSink {
public:
    explicit LogCapture(bool echo = false);
    ~LogCapture() override;
    LogCapture(const LogCapture&) = delete;
    LogCapture& operator=(const LogCapture&) = delete;

    void Write(LogLevel level, std::string_view text) override;

    std::vector<LogLine> Lines() const;
    // Number of lines of that level whose text contains the fragment (empty fragment: every line).
    int Count(LogLevel level, std::string_view fragment = {}) const;
    bool Contains(LogLevel level, std::string_view fragment) const { return Count(level, fragment) > 0; }
    void Clear();

private:
    mutable std::mutex _mutex;
    std::vector<LogLine> _lines;
    ILogSink* _previous;
    bool _echo;
};

} // namespace Engine
