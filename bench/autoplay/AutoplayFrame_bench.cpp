// Engine and game cost of the frames of a whole autoplay run (median and worst frame, as shares of the
// 16.7 ms budget), and the heap allocations of a steady frame, counted by a global operator new hook.
// Only the runtime's frame step is measured; the bot's own look-ups between frames are not. The worst
// play frame is named by its step and its number in the run, so it can be looked at on its own:
//   mkfifo /tmp/ctl; PELLO_BENCH_PROFILE_FRAME=<n> PELLO_BENCH_PERF_CONTROL=/tmp/ctl (on one line with)
//     perf record -D -1 --control fifo:/tmp/ctl --call-graph dwarf bench_autoplay
// records that one frame only (perf is switched on and off around it), and allocation_sites.py lists
// where the play frames allocate.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <new>
#include <vector>

#include "BudgetReporter.hpp"
#include "HeapCounter.hpp"
#include "Median.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/input/InputService.hpp"
#include "scenes/PelloGame.hpp"

namespace {

constexpr int LevelsPerRun = 3;
// A run that has not played its levels by then is stuck; the bot would say where.
constexpr int MaxFrames = 60 * 60 * 10;

// The frame to profile and the perf control pipe, from the environment; no frame when unset.
struct ProfiledFrame {
    ProfiledFrame() {
        const char* frame = std::getenv("PELLO_BENCH_PROFILE_FRAME");
        const char* control = std::getenv("PELLO_BENCH_PERF_CONTROL");
        if (frame == nullptr || control == nullptr)
            return;
        Control = std::fopen(control, "w");
        if (Control == nullptr)
            std::fprintf(stderr, "benchmark: cannot open the perf control pipe %s\n", control);
        Frame = std::atoi(frame);
    }
    ~ProfiledFrame() {
        if (Control != nullptr)
            std::fclose(Control);
    }
    ProfiledFrame(const ProfiledFrame&) = delete;
    ProfiledFrame& operator=(const ProfiledFrame&) = delete;
    void Switch(int frame, const char* command) const {
        if (Control == nullptr || frame != Frame)
            return;
        std::fputs(command, Control);
        std::fflush(Control);
    }
    int Frame = -1;
    FILE* Control = nullptr;
};

struct FrameSample {
    double Ns = 0;
    unsigned long long Allocations = 0;
    // Before the first level: the boot screen and the frame that builds the game scene.
    bool Boot = false;
    // A finger was in the frame's touch list (down, moving or lifting).
    bool Touch = false;
    AutoplayBot::Step Step = AutoplayBot::Step::Boot;
};

// One iteration is one whole run: boot, LevelsPerRun levels, quit.
void AutoplayRunFrames(benchmark::State& state) {
    std::vector<FrameSample> samples;
    const ProfiledFrame profiled;
    int levels = 0;
    for (auto _ : state) {
        samples.clear();
        Engine::Runtime::Settings settings;
        settings.Seed = 7;
        Engine::Runtime runtime(settings);
        Pello::PelloGame::Install(runtime);
        Pello::PelloGame::Boot(runtime);
        Engine::HeadlessRunner runner(runtime);
        AutoplayBot bot(runtime);
        levels = 0;
        while (levels < LevelsPerRun && static_cast<int>(samples.size()) < MaxFrames) {
            if (bot.BeforeFrame().has_value())
                ++levels;
            const bool boot = bot.CurrentStep() == AutoplayBot::Step::Boot;
            const unsigned long long allocationsBefore = PelloBench::HeapAllocations();
            const int frame = static_cast<int>(samples.size());
            profiled.Switch(frame, "enable\n");
            const auto start = std::chrono::steady_clock::now();
            runner.StepFrame();
            const auto end = std::chrono::steady_clock::now();
            profiled.Switch(frame, "disable\n");
            const bool touch = !runtime.Service<Engine::InputService>().Touches().empty();
            samples.push_back({std::chrono::duration<double, std::nano>(end - start).count(),
                               PelloBench::HeapAllocations() - allocationsBefore, boot, touch,
                               bot.CurrentStep()});
        }
        runtime.Quit();
    }
    if (levels < LevelsPerRun) {
        state.SkipWithError("the bot did not finish its levels; run 'pello autoplay' to see where it stuck");
        return;
    }
    // Play frames only: the scene build is a load, reported on its own.
    std::vector<double> ns;
    std::vector<unsigned long long> allocations;
    std::vector<unsigned long long> touchAllocations;
    double worstBoot = 0;
    // Slowest first once sorted below, so the worst and the spikes behind it are read from one list.
    std::vector<const FrameSample*> slowest;
    for (const FrameSample& sample : samples) {
        if (sample.Boot) {
            worstBoot = std::max(worstBoot, sample.Ns);
            continue;
        }
        slowest.push_back(&sample);
        ns.push_back(sample.Ns);
        allocations.push_back(sample.Allocations);
        if (sample.Touch)
            touchAllocations.push_back(sample.Allocations);
    }
    if (ns.empty()) {
        state.SkipWithError("no frame was played after the boot");
        return;
    }
    const size_t shown = std::min<size_t>(5, slowest.size());
    std::partial_sort(slowest.begin(), slowest.begin() + static_cast<long>(shown), slowest.end(),
                      [](const FrameSample* a, const FrameSample* b) { return a->Ns > b->Ns; });
    const FrameSample& worstPlay = *slowest.front();
    const double median = PelloBench::Median(ns);
    const double worst = worstPlay.Ns;
    std::printf("worst play frame: %.3f ms, in %s (frame %ld of the run)\n", worst / 1e6,
                AutoplayBot::StepName(worstPlay.Step), static_cast<long>(&worstPlay - samples.data()));
    // The next spikes behind the worst, so a fix of one shows what stands behind it.
    for (size_t i = 0; i < shown; ++i)
        std::printf("  slow frame %ld: %.3f ms, %llu allocations, in %s\n",
                    static_cast<long>(slowest[i] - samples.data()), slowest[i]->Ns / 1e6,
                    slowest[i]->Allocations, AutoplayBot::StepName(slowest[i]->Step));
    state.counters["frames"] = static_cast<double>(ns.size());
    state.counters["boot_worst_ms"] = worstBoot / 1e6;
    state.counters["median_ms"] = median / 1e6;
    state.counters["worst_ms"] = worst / 1e6;
    state.counters["median_budget_pct"] = 100.0 * median / PelloBench::FrameBudgetNs;
    state.counters["worst_budget_pct"] = 100.0 * worst / PelloBench::FrameBudgetNs;
    // The median frame is a steady one: most frames of a level wait on a tween, a count or a finger.
    state.counters["allocs_steady_frame"] = static_cast<double>(PelloBench::Median(allocations));
    // A finger's frames are a minority, so they get their own median.
    state.counters["touch_frames"] = static_cast<double>(touchAllocations.size());
    state.counters["allocs_touch_frame"] = static_cast<double>(PelloBench::Median(touchAllocations));
    state.counters["touch_frames_allocating"] = static_cast<double>(std::count_if(
        touchAllocations.begin(), touchAllocations.end(), [](unsigned long long n) { return n > 0; }));
    state.counters["allocs_worst_frame"] =
        static_cast<double>(*std::max_element(allocations.begin(), allocations.end()));
}
BENCHMARK(AutoplayRunFrames)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
