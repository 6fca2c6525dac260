// Runs the pello binary the way a studio engineer would from a shell, for the command-line tests.
#pragma once

#include <array>
#include <cstdio>
#include <string>
#include <sys/wait.h>

struct PelloOutcome {
    int Exit = -1;
    std::string Output;
};

// The text as one shell word, whatever it holds (spaces, quotes, letters beyond ASCII).
inline std::string ShellQuoted(const std::string& text) {
    std::string quoted = "'";
    for (char c : text)
        quoted += c == '\'' ? std::string("'\\''") : std::string(1, c);
    return quoted + "'";
}

// Which of the run's streams the outcome holds.
enum class PelloStreams { Both, ErrorOnly };

// A pello run under way; several can run at once, each finished in turn.
class PelloProcess {
public:
    // Arguments must already be shell-safe (ShellQuoted); input, when given, is piped to the command
    // (printf escapes). prefix comes before the binary (e.g. environment assignments or a wrapper such as
    // xvfb-run).
    explicit PelloProcess(const std::string& arguments, const std::string& input = "",
                          const std::string& prefix = "", PelloStreams streams = PelloStreams::Both) {
        std::string command = prefix + ShellQuoted(PELLO_BINARY) + " " + arguments +
                              (streams == PelloStreams::Both ? " 2>&1" : " 2>&1 >/dev/null");
        if (!input.empty())
            command = "printf '" + input + "' | " + command;
        _pipe = popen(command.c_str(), "r");
    }
    // A command line of the test's own, as it stands.
    struct ShellCommand {
        std::string Text;
    };
    explicit PelloProcess(const ShellCommand& command) : _pipe(popen(command.Text.c_str(), "r")) {}
    ~PelloProcess() { Finish(); }
    PelloProcess(const PelloProcess&) = delete;
    PelloProcess& operator=(const PelloProcess&) = delete;

    // One line of the output (without its end), or false at its end.
    bool ReadLine(std::string& line) {
        line.clear();
        if (_pipe == nullptr)
            return false;
        for (int c = std::fgetc(_pipe); c != EOF; c = std::fgetc(_pipe)) {
            _outcome.Output.push_back(static_cast<char>(c));
            if (c == '\n')
                return true;
            line.push_back(static_cast<char>(c));
        }
        return !line.empty();
    }

    // Reads the rest of the output and waits for the exit.
    PelloOutcome Finish() {
        if (_pipe == nullptr)
            return _outcome;
        std::array<char, 4096> buffer{};
        size_t read;
        while ((read = fread(buffer.data(), 1, buffer.size(), _pipe)) > 0)
            _outcome.Output.append(buffer.data(), read);
        const int status = pclose(_pipe);
        _pipe = nullptr;
        _outcome.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
        return _outcome;
    }

private:
    FILE* _pipe = nullptr;
    PelloOutcome _outcome;
};

// Runs a whole shell command line of the test's own (both streams).
inline PelloOutcome RunShell(const std::string& command) {
    return PelloProcess(PelloProcess::ShellCommand{command + " 2>&1"}).Finish();
}

inline PelloOutcome RunPello(const std::string& arguments, const std::string& input = "") {
    return PelloProcess(arguments, input).Finish();
}
