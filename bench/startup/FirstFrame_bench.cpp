// The wait a player has before the game shows anything: from the exec of the pello binary to its first
// frame drawn headless ("pello autoplay --first-frame" says so on stdout once the frame is finished), as the
// median of several starts against the 150 ms budget. The time stops at that line, not at the exit, so the
// shutdown after it is not counted. Another binary can be timed with PELLO_BENCH_BINARY=<path>.
#include <benchmark/benchmark.h>

#include <fcntl.h>
#include <spawn.h>
#include <sys/wait.h>
#include <unistd.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <string>
#include <vector>

#include "Median.hpp"

extern char** environ;

namespace {

constexpr double BudgetMs = 150.0;
constexpr int Starts = 15;
constexpr const char* FirstFrameLine = "pello autoplay: drew the first frame";

const char* Binary() {
    const char* given = std::getenv("PELLO_BENCH_BINARY");
    return given != nullptr ? given : PELLO_BINARY;
}

// Milliseconds from the spawn to the first-frame line; negative with the reason when the run failed.
double TimeOneStart(std::string& error) {
    int pipeEnds[2];
    if (pipe(pipeEnds) != 0) {
        error = "no pipe";
        return -1;
    }
    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_adddup2(&actions, pipeEnds[1], STDOUT_FILENO);
    posix_spawn_file_actions_addclose(&actions, pipeEnds[0]);
    posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    std::string binary = Binary();
    std::string command = "autoplay";
    std::string flag = "--first-frame";
    char* argv[] = {binary.data(), command.data(), flag.data(), nullptr};
    pid_t pid = 0;
    const auto start = std::chrono::steady_clock::now();
    const int spawned = posix_spawn(&pid, binary.c_str(), &actions, nullptr, argv, environ);
    posix_spawn_file_actions_destroy(&actions);
    close(pipeEnds[1]);
    if (spawned != 0) {
        close(pipeEnds[0]);
        error = "cannot start " + binary;
        return -1;
    }
    std::string output;
    double ms = -1;
    char buffer[256];
    ssize_t got = 0;
    while ((got = read(pipeEnds[0], buffer, sizeof buffer)) > 0) {
        output.append(buffer, static_cast<size_t>(got));
        if (output.find(FirstFrameLine) != std::string::npos) {
            ms = std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
            break;
        }
    }
    // The rest of the output is drained so the child never blocks on a full pipe while it shuts down.
    while (read(pipeEnds[0], buffer, sizeof buffer) > 0) {
    }
    close(pipeEnds[0]);
    int status = 0;
    waitpid(pid, &status, 0);
    if (ms < 0 || !WIFEXITED(status) || WEXITSTATUS(status) != 0) {
        error = binary + " autoplay --first-frame did not draw its first frame (exit status " +
                std::to_string(WIFEXITED(status) ? WEXITSTATUS(status) : -1) + "): " + output;
        return -1;
    }
    return ms;
}

// One iteration is a series of starts; the median stands for the series, the slowest is shown beside it.
void ExecToFirstFrame(benchmark::State& state) {
    std::vector<double> ms;
    for (auto _ : state) {
        ms.clear();
        for (int i = 0; i < Starts; ++i) {
            std::string error;
            const double one = TimeOneStart(error);
            if (one < 0) {
                state.SkipWithError(error.c_str());
                return;
            }
            ms.push_back(one);
        }
    }
    const double median = PelloBench::Median(ms);
    double slowest = 0;
    for (double one : ms)
        slowest = std::max(slowest, one);
    std::printf(
        "exec to first frame: median %.1f ms of %d starts (slowest %.1f ms) = %.2fx the %.0f ms budget\n",
        median, Starts, slowest, median / BudgetMs, BudgetMs);
    state.counters["median_ms"] = median;
    state.counters["slowest_ms"] = slowest;
    state.counters["budget_ratio"] = median / BudgetMs;
}
BENCHMARK(ExecToFirstFrame)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
