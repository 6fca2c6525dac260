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

// Arguments must already be shell-safe; input, when given, is piped to the command (printf escapes).
inline PelloOutcome RunPello(const std::string& arguments, const std::string& input = "") {
    std::string command = std::string(PELLO_BINARY) + " " + arguments + " 2>&1";
    if (!input.empty())
        command = "printf '" + input + "' | " + command;
    PelloOutcome outcome;
    FILE* pipe = popen(command.c_str(), "r");
    if (pipe == nullptr)
        return outcome;
    std::array<char, 4096> buffer{};
    size_t read;
    while ((read = fread(buffer.data(), 1, buffer.size(), pipe)) > 0)
        outcome.Output.append(buffer.data(), read);
    int status = pclose(pipe);
    outcome.Exit = WIFEXITED(status) ? WEXITSTATUS(status) : -1;
    return outcome;
}
