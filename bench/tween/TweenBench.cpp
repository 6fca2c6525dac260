// Tween engine throughput against the tweeny library (a peer for comparison only), and the heap
// allocations of a steady frame, counted by a global operator new hook.
#include <benchmark/benchmark.h>
#include <tweeny/tweeny.h>

#include <algorithm>
#include <cstdio>
#include <cstdlib>
#include <map>
#include <memory>
#include <new>
#include <string>
#include <vector>

#include "HeapCounter.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/tween/IAlphaTarget.hpp"
#include "platform/tween/TweenEngine.hpp"
#include "platform/tween/Tweens.hpp"

namespace {

constexpr int TweenCount = 64000;
constexpr double FrameSeconds = 1.0 / 60.0;
// tweeny counts whole milliseconds and keeps durations in 16 bits, so both sides use a 60 s loop and
// the nearest whole-millisecond frame.
constexpr float LoopSeconds = 60.0f;
constexpr uint16_t LoopMilliseconds = 60000;
constexpr int32_t FrameMilliseconds = 16;

// Steps the engine's frames as the measured loop, counting the heap allocations of each steady frame.
void StepSteadyFrames(benchmark::State& state, Engine::Runtime& runtime, std::vector<float>& values) {
    runtime.Step(FrameSeconds);
    const unsigned long long before = PelloBench::HeapAllocations();
    for (auto _ : state) {
        runtime.Step(FrameSeconds);
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(PelloBench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}

// Both forms of our float tween: written in place, or through a getter and setter pair.
void PelloFloatTweens(benchmark::State& state, bool throughSetter) {
    Engine::Runtime runtime;
    Engine::TweenEngine& engine = runtime.Service<Engine::TweenEngine>();
    engine.Reserve(TweenCount);
    std::vector<float> values(TweenCount, 0.0f);
    for (int i = 0; i < TweenCount; ++i) {
        float* value = &values[static_cast<size_t>(i)];
        Engine::Tween tween =
            throughSetter ? Engine::Tweens::ToFloat([value] { return *value; },
                                                    [value](float v) { *value = v; }, 1.0f, LoopSeconds)
                          : Engine::Tweens::ToFloat(*value, 1.0f, LoopSeconds);
        tween.SetLoops(-1);
    }
    StepSteadyFrames(state, runtime, values);
}

void TweenyFloatTweens(benchmark::State& state) {
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TweenCount);
    for (int i = 0; i < TweenCount; ++i)
        tweens.push_back(
            tweeny::from(0.0f).to(1.0f).during(LoopMilliseconds).via(tweeny::easing::quadraticOut));
    std::vector<float> values(TweenCount, 0.0f);
    const unsigned long long before = PelloBench::HeapAllocations();
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            values[i] = tweens[i].step(FrameMilliseconds);
            if (tweens[i].progress() >= 1.0f)
                tweens[i].seek(0);
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.counters["allocs_per_frame"] =
        static_cast<double>(PelloBench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * TweenCount);
}

// The realistic mix: six eases interleaved, loops of 0.5 to 1.5 s, every other one a yoyo. Both sides
// draw the same eases and durations from one table, in the same order.
struct MixedTween {
    Engine::Ease Ease;
    float Seconds;
    bool Yoyo;
};
std::vector<MixedTween> MixedTweens() {
    constexpr Engine::Ease Eases[] = {Engine::Ease::OutQuad,  Engine::Ease::InQuad,    Engine::Ease::Linear,
                                      Engine::Ease::OutCubic, Engine::Ease::InOutSine, Engine::Ease::OutBack};
    std::vector<MixedTween> mix;
    for (int i = 0; i < TweenCount; ++i)
        mix.push_back(
            {Eases[i % 6], 0.5f + static_cast<float>((i * 7919) % 1001) / 1000.0f, (i / 6) % 2 == 1});
    return mix;
}

void PelloMixedTweens(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::TweenEngine& engine = runtime.Service<Engine::TweenEngine>();
    engine.Reserve(TweenCount);
    std::vector<float> values(TweenCount, 0.0f);
    const std::vector<MixedTween> mix = MixedTweens();
    for (int i = 0; i < TweenCount; ++i) {
        const MixedTween& kind = mix[static_cast<size_t>(i)];
        Engine::Tweens::ToFloat(values[static_cast<size_t>(i)], 1.0f, kind.Seconds)
            .SetEase(kind.Ease)
            .SetLoops(-1, kind.Yoyo ? Engine::LoopType::Yoyo : Engine::LoopType::Restart);
    }
    StepSteadyFrames(state, runtime, values);
}

tweeny::tween<float> TweenyOf(const MixedTween& kind) {
    const auto milliseconds = static_cast<uint16_t>(kind.Seconds * 1000.0f);
    auto from = tweeny::from(0.0f).to(1.0f).during(milliseconds);
    switch (kind.Ease) {
    case Engine::Ease::InQuad:
        return from.via(tweeny::easing::quadraticIn);
    case Engine::Ease::Linear:
        return from.via(tweeny::easing::linear);
    case Engine::Ease::OutCubic:
        return from.via(tweeny::easing::cubicOut);
    case Engine::Ease::InOutSine:
        return from.via(tweeny::easing::sinusoidalInOut);
    case Engine::Ease::OutBack:
        return from.via(tweeny::easing::backOut);
    default:
        return from.via(tweeny::easing::quadraticOut);
    }
}

void TweenyMixedTweens(benchmark::State& state) {
    const std::vector<MixedTween> mix = MixedTweens();
    std::vector<tweeny::tween<float>> tweens;
    tweens.reserve(TweenCount);
    for (const MixedTween& kind : mix)
        tweens.push_back(TweenyOf(kind));
    std::vector<float> values(TweenCount, 0.0f);
    for (auto _ : state) {
        for (size_t i = 0; i < tweens.size(); ++i) {
            tweeny::tween<float>& tween = tweens[i];
            values[i] = tween.step(FrameMilliseconds);
            // Restart, or turn back for a yoyo, at the loop's end.
            if (tween.progress() >= 1.0f) {
                if (mix[i].Yoyo)
                    tween.backward();
                tween.seek(0);
            } else if (tween.progress() <= 0.0f && tween.direction() < 0) {
                tween.forward();
            }
        }
        benchmark::DoNotOptimize(values.data());
    }
    state.SetItemsProcessed(state.iterations() * TweenCount);
}

class BenchSprite final : public Engine::Component, public Engine::IAlphaTarget {
public:
    float GetAlpha() const override { return _alpha; }
    void SetAlpha(float alpha) override { _alpha = alpha; }

private:
    float _alpha = 0;
};

// What a busy game frame holds: moves, rotations, shakes and fades of scene objects, and counters with
// an update callback, all running on.
void PelloSteadyGameFrame(benchmark::State& state) {
    Engine::Runtime runtime;
    Engine::TweenEngine& engine = runtime.Service<Engine::TweenEngine>();
    constexpr int Objects = 1000;
    engine.Reserve(Objects * 5);
    int counter = 0;
    long long updates = 0;
    for (int i = 0; i < Objects; ++i) {
        Engine::GameObject& object = Engine::GameObject::Create("Object");
        Engine::Transform& transform = object.GetTransform();
        auto& sprite = object.AddComponent<BenchSprite>();
        Engine::Tweens::LocalMove(transform, {1, 2, 3}, 2.0f).SetLoops(-1, Engine::LoopType::Yoyo);
        Engine::Tweens::LocalRotate(transform, {0, 90, 0}, 3.0f).SetRelative().SetLoops(-1);
        Engine::Tweens::ShakePosition(object.CreateChild("Shaken").GetTransform(), 0.5f, {0.1f, 0.1f, 0.1f})
            .SetLoops(-1);
        Engine::Tweens::Fade(sprite, 1.0f, 1.5f).SetLoops(-1, Engine::LoopType::Yoyo).SetUpdate(true);
        Engine::Tweens::ToInt([&counter] { return counter; }, [&counter](int v) { counter = v; }, 5000, 3.0f)
            .SetLoops(-1)
            .OnUpdate([&updates] { ++updates; });
    }
    runtime.Step(FrameSeconds);
    const unsigned long long before = PelloBench::HeapAllocations();
    for (auto _ : state)
        runtime.Step(FrameSeconds);
    state.counters["allocs_per_frame"] =
        static_cast<double>(PelloBench::HeapAllocations() - before) / static_cast<double>(state.iterations());
    state.SetItemsProcessed(state.iterations() * Objects * 5);
    benchmark::DoNotOptimize(updates);
}

// Keeps each run's time per iteration so the float runs can be set against each other. Both clocks are
// kept: on a shared machine the wall clock also counts the time other programs held the core, so the
// CPU-time ratio is the steadier one there.
class RatioReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            // With --benchmark_repetitions the median, reported after the repetitions, is the figure.
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const std::string name = run.run_name.str();
            Seconds[name] = run.GetAdjustedRealTime();
            CpuSeconds[name] = run.GetAdjustedCPUTime();
            // Allocations: the worst repetition, so one allocating frame anywhere shows.
            auto allocations = run.counters.find("allocs_per_frame");
            if (run.run_type == Run::RT_Iteration && allocations != run.counters.end())
                Allocations[name] = std::max(Allocations[name], allocations->second.value);
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> Seconds;
    std::map<std::string, double> CpuSeconds;
    std::map<std::string, double> Allocations;
};

} // namespace

BENCHMARK_CAPTURE(PelloFloatTweens, InPlace, false)->Unit(benchmark::kMicrosecond);
BENCHMARK_CAPTURE(PelloFloatTweens, ThroughSetter, true)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenyFloatTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(PelloMixedTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(TweenyMixedTweens)->Unit(benchmark::kMicrosecond);
BENCHMARK(PelloSteadyGameFrame)->Unit(benchmark::kMicrosecond);

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    RatioReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    // The target is set for the in-place float tween, the form the engine offers for bulk value tweens;
    // the getter-and-setter form is shown beside it for what a std::function pair costs.
    const auto peer = reporter.Seconds.find("TweenyFloatTweens");
    const auto peerCpu = reporter.CpuSeconds.find("TweenyFloatTweens");
    for (const char* name : {"PelloFloatTweens/InPlace", "PelloFloatTweens/ThroughSetter"}) {
        const auto ours = reporter.Seconds.find(name);
        const auto oursCpu = reporter.CpuSeconds.find(name);
        if (ours == reporter.Seconds.end() || peer == reporter.Seconds.end() || ours->second <= 0 ||
            oursCpu->second <= 0)
            continue;
        std::printf("%s: %d float tweens per frame at %.1fx tweeny's throughput by wall clock, %.1fx by CPU "
                    "time%s\n",
                    name, TweenCount, peer->second / ours->second, peerCpu->second / oursCpu->second,
                    std::string(name).find("InPlace") != std::string::npos ? " (target: at least 10x)" : "");
    }
    // The headline: the realistic mix against tweeny on the same mix.
    const auto mixedPeer = reporter.CpuSeconds.find("TweenyMixedTweens");
    const auto mixedOurs = reporter.CpuSeconds.find("PelloMixedTweens");
    if (mixedPeer != reporter.CpuSeconds.end() && mixedOurs != reporter.CpuSeconds.end() &&
        mixedOurs->second > 0)
        std::printf(
            "PelloMixedTweens: %d mixed tweens per frame, %.2f ns each, at %.1fx tweeny's throughput by "
            "CPU time on the same mix (target: at least 3x)\n",
            TweenCount, mixedOurs->second * 1e3 / TweenCount, mixedPeer->second / mixedOurs->second);
    for (const auto& [name, allocations] : reporter.Allocations)
        std::printf("%s: %.3f heap allocations per steady frame\n", name.c_str(), allocations);
    return 0;
}
