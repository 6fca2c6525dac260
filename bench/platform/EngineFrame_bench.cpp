// What the engine core costs per frame: resuming waiting routines against plain virtual per-frame calls,
// and a whole frame with a thousand behaviours against the 16.7 ms budget.
#include <benchmark/benchmark.h>

#include <memory>
#include <vector>

#include "BudgetReporter.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Runtime.hpp"

namespace {

constexpr int Behaviours = 1000;

class Ticker : public Engine::MonoBehaviour {
public:
    void Update() override { ++Ticks; }
    Engine::Routine EveryFrame() {
        for (;;) {
            ++Ticks;
            co_await Engine::WaitForNextFrame{};
        }
    }
    int Ticks = 0;
};

struct World {
    World() {
        for (int i = 0; i < Behaviours; ++i)
            Tickers.push_back(&Engine::GameObject::Create("ticker").AddComponent<Ticker>());
        Runtime.Step(1.0 / 60.0); // every behaviour has started
    }
    Engine::Runtime Runtime;
    std::vector<Ticker*> Tickers;
};

// One resume per waiting routine: the routine step of a frame with a thousand routines.
void RoutineResume(benchmark::State& state) {
    World world;
    for (Ticker* ticker : world.Tickers)
        ticker->StartRoutine(ticker->EveryFrame());
    Engine::Clock& clock = world.Runtime.GetClock();
    for (auto _ : state) {
        clock.BeginFrame(1.0 / 60.0);
        world.Runtime.Routines().Step();
    }
    state.SetItemsProcessed(state.iterations() * Behaviours);
}
BENCHMARK(RoutineResume);

// The floor under any scheduler: the same thousand coroutines resumed directly, with no checks at all.
void BareCoroutineResume(benchmark::State& state) {
    World world;
    std::vector<Engine::Routine::Handle> handles;
    for (Ticker* ticker : world.Tickers)
        handles.push_back(ticker->EveryFrame().Release());
    for (auto _ : state) {
        for (Engine::Routine::Handle handle : handles)
            handle.resume();
        benchmark::ClobberMemory();
    }
    for (Engine::Routine::Handle handle : handles)
        handle.destroy();
    state.SetItemsProcessed(state.iterations() * Behaviours);
}
BENCHMARK(BareCoroutineResume);

// The same thousand behaviours called through their virtual per-frame step, with the engine's checks.
void VirtualUpdate(benchmark::State& state) {
    World world;
    std::vector<Engine::MonoBehaviour*> list(world.Tickers.begin(), world.Tickers.end());
    for (auto _ : state) {
        for (Engine::MonoBehaviour* behaviour : list)
            if (behaviour->HasStarted() && behaviour->IsActiveAndEnabled() && !behaviour->IsGoingAway())
                behaviour->Update();
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * Behaviours);
}
BENCHMARK(VirtualUpdate);

// A whole engine frame with a thousand updating behaviours, half of them also running a routine.
void FrameWithThousandBehaviours(benchmark::State& state) {
    World world;
    for (int i = 0; i < Behaviours; i += 2)
        world.Tickers[static_cast<size_t>(i)]->StartRoutine(
            world.Tickers[static_cast<size_t>(i)]->EveryFrame());
    for (auto _ : state)
        world.Runtime.Step(1.0 / 60.0);
}
BENCHMARK(FrameWithThousandBehaviours);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PelloBench::BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    reporter.PrintRatio("routine resume vs virtual per-frame call", "RoutineResume", "VirtualUpdate",
                        "target: at most 2x");
    reporter.PrintRatio("bare coroutine resume vs virtual per-frame call", "BareCoroutineResume",
                        "VirtualUpdate", "the floor for any routine scheduler");
    reporter.PrintFrameShare("engine frame with 1000 behaviours", "FrameWithThousandBehaviours");
    benchmark::Shutdown();
    return 0;
}
