// The draw-order sort the UI pass runs every frame, over 4,000 graphics in a hierarchy shaped like the
// game's interface: screen canvases with nested canvases, panels, rows of items, each item an icon with a
// label under it. Measured as it stands (nothing moved since the last frame) and with one element brought
// to the front every frame, as a popup does; both against the 2 ms budget.
#include <benchmark/benchmark.h>

#include <cstdio>
#include <string>
#include <vector>

#include "BudgetReporter.hpp"
#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/GraphicRegistry.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

namespace {

constexpr int GraphicCount = 4000;
constexpr double BudgetNs = 2e6;

class Interface {
public:
    Interface() {
        _runtime.Scenes().RegisterBuilder("ui", [this](Engine::Scene& scene) { Build(scene); });
        _runtime.Scenes().LoadScene("ui", Engine::LoadSceneMode::Additive);
        _runtime.Step(1.0 / 60.0);
    }

    Engine::GraphicRegistry& Registry() { return _runtime.Service<Engine::GraphicRegistry>(); }
    // A different row each time, moved to the end of its panel.
    void BringOneToFront() {
        _rows[_nextRow]->GetTransform().SetAsLastSibling();
        _nextRow = (_nextRow + 7) % _rows.size();
    }
    int Graphics() const { return _graphics; }

private:
    Engine::GameObject& Child(Engine::GameObject& parent, const std::string& name) {
        return parent.CreateChild(name, Engine::TransformKind::Rect);
    }
    template <class T> void Draw(Engine::GameObject& object) {
        if (_graphics < GraphicCount) {
            object.AddComponent<T>();
            ++_graphics;
        }
    }

    // Canvas > screen (with its own nested canvas every other one) > panel > row > item > label.
    void Build(Engine::Scene& scene) {
        for (int c = 0; _graphics < GraphicCount; ++c) {
            Engine::GameObject& canvas =
                scene.CreateObject("canvas" + std::to_string(c), Engine::TransformKind::Rect);
            canvas.AddComponent<Engine::Canvas>().SortOrder = c % 3;
            for (int s = 0; s < 3 && _graphics < GraphicCount; ++s) {
                Engine::GameObject& screen = Child(canvas, "screen" + std::to_string(s));
                Draw<Engine::Image>(screen);
                if (s % 2 == 1) {
                    Engine::Canvas& nested = screen.AddComponent<Engine::Canvas>();
                    nested.OverrideSorting = s == 1 && c % 2 == 0;
                    nested.SortOrder = 4;
                }
                for (int p = 0; p < 4; ++p) {
                    Engine::GameObject& panel = Child(screen, "panel" + std::to_string(p));
                    Draw<Engine::Image>(panel);
                    for (int r = 0; r < 8; ++r) {
                        Engine::GameObject& row = Child(panel, "row" + std::to_string(r));
                        Draw<Engine::Image>(row);
                        _rows.push_back(&row);
                        for (int i = 0; i < 4; ++i) {
                            Engine::GameObject& item = Child(row, "item" + std::to_string(i));
                            Draw<Engine::Image>(item);
                            Draw<Engine::Text>(Child(item, "label"));
                        }
                    }
                }
            }
        }
    }

    Engine::Runtime _runtime;
    std::vector<Engine::GameObject*> _rows;
    size_t _nextRow = 0;
    int _graphics = 0;
};

Interface& World() {
    static Interface world;
    return world;
}

void DrawOrderSort(benchmark::State& state) {
    Interface& world = World();
    std::vector<Engine::Graphic*> visible;
    for (auto _ : state) {
        world.Registry().InDrawOrder(visible);
        benchmark::DoNotOptimize(visible.data());
    }
    state.counters["graphics"] = static_cast<double>(visible.size());
}
BENCHMARK(DrawOrderSort)->Unit(benchmark::kMillisecond);

void DrawOrderSortAfterAMove(benchmark::State& state) {
    Interface& world = World();
    std::vector<Engine::Graphic*> visible;
    for (auto _ : state) {
        world.BringOneToFront();
        world.Registry().InDrawOrder(visible);
        benchmark::DoNotOptimize(visible.data());
    }
    state.counters["graphics"] = static_cast<double>(visible.size());
}
BENCHMARK(DrawOrderSortAfterAMove)->Unit(benchmark::kMillisecond);

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    PelloBench::BudgetReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    for (const char* name : {"DrawOrderSort", "DrawOrderSortAfterAMove"}) {
        const double ns = reporter.Ns(name);
        if (ns >= 0)
            std::printf("%s of %d graphics: %.3f ms = %.2fx the 2 ms budget\n", name, World().Graphics(),
                        ns / 1e6, ns / BudgetNs);
    }
    benchmark::Shutdown();
    return 0;
}
