// A console reporter that also prints, after the run, named ratios between benchmarks and shares of the
// 16.7 ms frame budget, so each figure comes from one run on one machine.
#pragma once

#include <benchmark/benchmark.h>

#include <cstdio>
#include <map>
#include <string>
#include <utility>
#include <vector>

namespace PelloBench {

inline constexpr double FrameBudgetNs = 1e9 / 60.0;

class BudgetReporter : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs)
            if (run.run_type == Run::RT_Iteration && !run.error_occurred)
                _nsPerIteration[run.benchmark_name()] = run.GetAdjustedRealTime() * NsFactor(run.time_unit);
        ConsoleReporter::ReportRuns(runs);
    }

    double Ns(const std::string& name) const {
        auto it = _nsPerIteration.find(name);
        return it != _nsPerIteration.end() ? it->second : -1;
    }

    // Prints "label: a / b = ratio (target)".
    void PrintRatio(const char* label, const std::string& a, const std::string& b, const char* target) const {
        double na = Ns(a), nb = Ns(b);
        if (na < 0 || nb <= 0)
            return;
        std::printf("%s: %.1f ns / %.1f ns = %.2fx (%s)\n", label, na, nb, na / nb, target);
    }

    // Prints "label: t ns per iteration = s % of a 16.7 ms frame".
    void PrintFrameShare(const char* label, const std::string& name) const {
        double ns = Ns(name);
        if (ns < 0)
            return;
        std::printf("%s: %.3f ms per frame = %.2f %% of a 16.7 ms frame\n", label, ns / 1e6,
                    100.0 * ns / FrameBudgetNs);
    }

private:
    static double NsFactor(benchmark::TimeUnit unit) {
        switch (unit) {
        case benchmark::kNanosecond:
            return 1;
        case benchmark::kMicrosecond:
            return 1e3;
        case benchmark::kMillisecond:
            return 1e6;
        case benchmark::kSecond:
            return 1e9;
        }
        return 1;
    }
    std::map<std::string, double> _nsPerIteration;
};

} // namespace PelloBench
