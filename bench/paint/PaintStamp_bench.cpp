// Brush stamps into a 512 x 512 paint layer, on a flat quad and on a finely divided surface like the
// hand's, with the ratio against the painting budget of a physics step.
#include <benchmark/benchmark.h>

#include <algorithm>
#include <cmath>
#include <cstdio>
#include <map>
#include <string>
#include <vector>

#include "platform/GameObject.hpp"
#include "platform/Runtime.hpp"
#include "platform/paint/Brush.hpp"
#include "platform/paint/FalloffTable.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/paint/StampBlend.hpp"
#include "platform/render/MeshRenderer.hpp"

using namespace Engine;

namespace {

// Five buckets' decals each stamp once per 0.02 s physics step; they may take a quarter of a millisecond
// of each step between them, so a stamp has 0.05 ms: 20 stamps per millisecond.
constexpr double BudgetStampsPerMillisecond = 20.0;

// A cells x cells grid of quads over the unit square, two triangles each.
Mesh MakeGrid(int cells) {
    Mesh grid;
    for (int y = 0; y <= cells; ++y) {
        for (int x = 0; x <= cells; ++x) {
            const float u = static_cast<float>(x) / cells, v = static_cast<float>(y) / cells;
            grid.Positions.emplace_back(u - 0.5f, v - 0.5f, 0.02f * (u - 0.5f) * (v - 0.5f));
            grid.Normals.emplace_back(0, 0, -1);
            grid.Uvs.emplace_back(u, v);
        }
    }
    for (int y = 0; y < cells; ++y) {
        for (int x = 0; x < cells; ++x) {
            const uint32_t a = y * (cells + 1) + x, b = a + 1, c = a + cells + 1, d = c + 1;
            grid.Indices.insert(grid.Indices.end(), {a, d, b, a, c, d});
        }
    }
    return grid;
}

// Arguments: grid cells per side, brush radius in thousandths of the surface's width.
void StampsIntoHandTexture(benchmark::State& state) {
    Runtime runtime;
    Mesh mesh = MakeGrid(static_cast<int>(state.range(0)));
    Material material("Hand");
    GameObject& hand = GameObject::Create("hand");
    hand.AddComponent<MeshRenderer>(&mesh, &material);
    hand.AddComponent<PaintableTexture>(512, 512);
    auto& surface = hand.AddComponent<Paintable>();
    const Brush brush{Color{0.23f, 0.53f, 1.0f, 0.9f}, static_cast<float>(state.range(1)) / 1000.0f, 0.5f};

    // Stamps walk across the surface as a dragged hand's contact would.
    int step = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(step++ % 997) / 997.0f;
        const Vector3 point(0.8f * (t - 0.5f), 0.3f * std::sin(t * 12.0f), 0.0f);
        benchmark::DoNotOptimize(surface.Paint(point, brush));
    }
    state.SetItemsProcessed(state.iterations());
}

// The floor a stamp is measured against: a disc of the same radius in texels blended straight into a
// 512 x 512 image, with no surface to map through. It does the per-texel work a stamp cannot avoid, in the
// stamp's own form: the squared distance in steps of the same falloff table (no root per texel) and the
// same row blend, so the ratio measures what the surface costs, not a slower way of computing the disc.
void BareDiscBlend(benchmark::State& state) {
    constexpr int Size = 512;
    std::vector<Rgba8> pixels(Size * Size, Rgba8{246, 201, 168, 255});
    std::vector<float> distances(Size, FalloffTable::Beyond);
    const float radius = static_cast<float>(state.range(1)) / 1000.0f * Size;
    FalloffTable falloff;
    falloff.Prepare(0.5f);
    const StampBlend blend{Rgba8{59, 135, 255, 255}, 0.9f * 65536.0f, &falloff};
    const float toTable = static_cast<float>(FalloffTable::Steps) / (radius * radius);
    int step = 0;
    for (auto _ : state) {
        const float t = static_cast<float>(step++ % 997) / 997.0f;
        const float cx = (0.5f + 0.8f * (t - 0.5f)) * Size, cy = (0.5f + 0.3f * std::sin(t * 12.0f)) * Size;
        const int y0 = std::max(static_cast<int>(cy - radius), 0);
        const int y1 = std::min(static_cast<int>(cy + radius), Size - 1);
        for (int y = y0; y <= y1; ++y) {
            // The row's chord of the disc, found once per row.
            const float dy = static_cast<float>(y) + 0.5f - cy;
            const float half = std::sqrt(std::max(radius * radius - dy * dy, 0.0f));
            const int x0 = std::max(static_cast<int>(cx - half), 0);
            const int x1 = std::min(static_cast<int>(cx + half), Size - 1);
            for (int x = x0; x <= x1; ++x) {
                const float dx = static_cast<float>(x) + 0.5f - cx;
                distances[x - x0] = (dx * dx + dy * dy) * toTable;
            }
            BlendStampRow(pixels.data() + static_cast<size_t>(y) * Size + x0, distances.data(), x1 - x0 + 1,
                          blend);
        }
        benchmark::DoNotOptimize(pixels.data());
    }
    state.SetItemsProcessed(state.iterations());
}

BENCHMARK(BareDiscBlend)
    ->ArgNames({"cells", "radius_milli"})
    ->Args({1, 50})
    ->Args({1, 150})
    ->Unit(benchmark::kMicrosecond);

BENCHMARK(StampsIntoHandTexture)
    ->ArgNames({"cells", "radius_milli"})
    ->Args({1, 50})
    ->Args({1, 150})
    ->Args({32, 50})
    ->Args({32, 150})
    ->Unit(benchmark::kMicrosecond);

// Turns each run's CPU time per stamp into stamps per millisecond and the ratio against the budget, printed
// after the table (the console's rate counters would read as per second). With --benchmark_repetitions the
// median is the figure.
class StampRateReporter final : public benchmark::ConsoleReporter {
public:
    void ReportRuns(const std::vector<Run>& runs) override {
        for (const Run& run : runs) {
            if (run.run_type == Run::RT_Aggregate && run.aggregate_name != "median")
                continue;
            const double microseconds = run.GetAdjustedCPUTime();
            if (microseconds > 0)
                StampsPerMillisecond[run.run_name.str()] = 1000.0 / microseconds;
            // Per texel of the brush's disc in a 512 x 512 image spanning the unit surface.
            const std::string name = run.run_name.str();
            const auto radiusAt = name.find("radius_milli:");
            if (microseconds > 0 && radiusAt != std::string::npos) {
                const double radius = std::stod(name.substr(radiusAt + 13)) / 1000.0 * 512.0;
                NanosecondsPerTexel[name] = microseconds * 1000.0 / (3.14159265 * radius * radius);
            }
        }
        ConsoleReporter::ReportRuns(runs);
    }
    std::map<std::string, double> StampsPerMillisecond;
    std::map<std::string, double> NanosecondsPerTexel;
};

} // namespace

int main(int argc, char** argv) {
    benchmark::Initialize(&argc, argv);
    if (benchmark::ReportUnrecognizedArguments(argc, argv))
        return 1;
    StampRateReporter reporter;
    benchmark::RunSpecifiedBenchmarks(&reporter);
    benchmark::Shutdown();
    for (const auto& [name, rate] : reporter.StampsPerMillisecond)
        std::printf("%s: %.1f stamps per ms into 512x512, %.2fx the budget of %.0f, %.2f ns per disc texel\n",
                    name.c_str(), rate, rate / BudgetStampsPerMillisecond, BudgetStampsPerMillisecond,
                    reporter.NanosecondsPerTexel[name]);
    // Per texel against the bare disc blend of the same radius, measured in this run.
    for (const auto& [name, perTexel] : reporter.NanosecondsPerTexel) {
        if (name.rfind("StampsIntoHandTexture", 0) != 0)
            continue;
        const std::string radius = name.substr(name.find("radius_milli:"));
        const auto bare = reporter.NanosecondsPerTexel.find("BareDiscBlend/cells:1/" + radius);
        if (bare != reporter.NanosecondsPerTexel.end())
            std::printf("%s: %.2fx the bare disc blend per texel\n", name.c_str(), perTexel / bare->second);
    }
    return 0;
}
