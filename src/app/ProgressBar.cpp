/*
 * Keeps one bar on stderr and stands in as the log's sink: a log or result line erases the bar,
 * prints, then has it drawn again from the last count. The mutex is recursive because Line and
 * Write call Draw while holding it.
 */
#include "app/ProgressBar.hpp"

#include <string>
#include <unistd.h>

namespace Pello {
namespace {
constexpr int BarWidth = 30; // characters
}

ProgressBar::ProgressBar(int total, const char* unit)
    : _total(total), _unit(unit), _shown(isatty(STDERR_FILENO) == 1) {
    if (_shown)
        _previous = Engine::Log::SetSink(this);
}

ProgressBar::~ProgressBar() {
    Finish();
    if (_shown)
        Engine::Log::SetSink(_previous);
}

void ProgressBar::Draw(int done) {
    std::lock_guard lock(_mutex);
    _done = done;
    if (!_shown || _finished)
        return;
    // Integer division rounds down: 7 of 20 fills 7 * 30 / 20 = 10 characters and leaves 20 dots.
    // A total of zero or less gives a full bar.
    const int filled = _total > 0 ? done * BarWidth / _total : BarWidth;
    std::string bar(static_cast<size_t>(filled), '#');
    bar.append(static_cast<size_t>(BarWidth - filled), '.');
    std::fprintf(stderr, "\r[%s] %d/%d %s", bar.c_str(), done, _total, _unit);
    std::fflush(stderr);
    _drawn = true;
}

void ProgressBar::Line(std::FILE* stream, std::string_view text) {
    std::lock_guard lock(_mutex);
    Erase();
    std::fflush(stderr);
    std::fprintf(stream, "%.*s\n", static_cast<int>(text.size()), text.data());
    std::fflush(stream);
    Draw(_done);
}

void ProgressBar::Finish() {
    std::lock_guard lock(_mutex);
    _finished = true;
    // With no bar on screen no newline is printed, so the destructor's call after an earlier
    // Finish adds no blank line.
    if (!_drawn)
        return;
    std::fprintf(stderr, "\n");
    std::fflush(stderr);
    _drawn = false;
}

void ProgressBar::Write(Engine::LogLevel level, std::string_view text) {
    std::lock_guard lock(_mutex);
    Erase();
    if (_previous != nullptr)
        _previous->Write(level, text);
    else
        Engine::Log::WriteConsole(level, text);
    Draw(_done);
}

void ProgressBar::Erase() {
    if (!_drawn)
        return;
    std::fprintf(stderr, "\r\033[K");
    _drawn = false;
}

} // namespace Pello
