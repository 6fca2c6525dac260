// The progress bar of a long run on a terminal's stderr: it stays on one line, and every log line or
// result line is printed above it, the bar drawn again below.
#pragma once

#include <cstdio>
#include <mutex>
#include <string_view>

#include "platform/Log.hpp"

namespace Pello {

class ProgressBar final : public Engine::ILogSink {
public:
    // Shown only when stderr is a terminal; otherwise only the lines themselves are printed. While it lives
    // it is the log's sink, so log lines step around the bar.
    ProgressBar(int total, const char* unit);
    ~ProgressBar() override;
    ProgressBar(const ProgressBar&) = delete;
    ProgressBar& operator=(const ProgressBar&) = delete;

    bool Shown() const { return _shown; }
    void Draw(int done);
    // Prints one line to the stream above the bar.
    void Line(std::FILE* stream, std::string_view text);
    // Ends the bar's line, so what follows starts on a line of its own.
    void Finish();

    void Write(Engine::LogLevel level, std::string_view text) override;

private:
    void Erase();

    int _total;
    const char* _unit;
    bool _shown;
    bool _finished = false;
    bool _drawn = false;
    int _done = 0;
    Engine::ILogSink* _previous = nullptr;
    // Log lines may come from worker threads while the run draws the bar.
    std::recursive_mutex _mutex;
};

} // namespace Pello
