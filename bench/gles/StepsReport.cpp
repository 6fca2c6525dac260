/*
 * Turns the per-frame samples of a finished run into a table by step, a list of the slowest render
 * calls, a breakdown of texture uploads and, on request, a CSV file. The functions keep no state
 * and do not depend on each other; GameSteps hands them the same list once the run is over. A
 * frame's position in that list, counted from 1, is its number in the output, so the list must
 * stay in drawing order.
 */
#include "StepsReport.hpp"

#include <algorithm>
#include <cstdio>
#include <numeric>

#include "BudgetReporter.hpp"
#include "Median.hpp"

namespace {

constexpr size_t StepCount = static_cast<size_t>(StepOnScreen::Count);

// Indexed by the enum value, so the order must follow StepOnScreen. A step added there without a
// name here would leave a null pointer at the end. The longest name has 27 characters, and the
// tables give it a column of 28.
constexpr std::array<const char*, StepCount> StepNames = {"boot screen and scene build",
                                                          "step one: dipping",
                                                          "flight to the canvas",
                                                          "step two: print",
                                                          "step three: counting",
                                                          "win screen",
                                                          "level end",
                                                          "wardrobe"};
// Used in picture file names and CSV cells, so they hold no spaces or commas.
constexpr std::array<const char*, StepCount> StepSlugs = {"boot",     "dipping", "flight",    "print",
                                                          "counting", "win",     "level-end", "wardrobe"};

// The samples of one step over the whole run. Draws, Triangles, Cpu and Wall keep a value per
// frame because a median needs them; for uploads and paint, running totals are enough.
struct StepFigures {
    std::vector<int> Draws;
    // Draw calls of the frames of each level played.
    std::vector<std::vector<int>> DrawsByLevel;
    std::vector<int> Triangles;
    std::vector<double> Cpu;
    std::vector<double> Wall;
    long Uploads = 0;
    int FramesWithUploads = 0;
    int PaintedFrames = 0;
    int UnshownFrames = 0;
};

// Draws of 10, 12 and 30 give "12 (10-30)". The list must not be empty, since the smallest and
// largest are dereferenced; PrintTable passes over steps without frames before it calls this.
std::string DrawsRange(const std::vector<int>& draws) {
    return std::to_string(PelloBench::Median(draws)) + " (" +
           std::to_string(*std::min_element(draws.begin(), draws.end())) + "-" +
           std::to_string(*std::max_element(draws.begin(), draws.end())) + ")";
}

// Medians in playing order, with a dash for a level that never showed the step: a median of 14 in
// the first of two levels and no frames in the second give "14 / -".
std::string DrawsPerLevel(const std::vector<std::vector<int>>& levels) {
    std::string text;
    for (const std::vector<int>& draws : levels)
        text += (text.empty() ? "" : " / ") +
                (draws.empty() ? std::string("-") : std::to_string(PelloBench::Median(draws)));
    return text;
}

// In percent: with a budget of 16.7 ms, a call of 8.35 ms gives 50.
double ShareOfBudget(double ns) {
    return 100.0 * ns / PelloBench::FrameBudgetNs;
}

} // namespace

const char* StepsReport::Name(StepOnScreen step) {
    // A value at or past Count gets the last entry instead of reading beyond the array.
    return StepNames[std::min(static_cast<size_t>(step), StepCount - 1)];
}

const char* StepsReport::Slug(StepOnScreen step) {
    return StepSlugs[std::min(static_cast<size_t>(step), StepCount - 1)];
}

void StepsReport::PrintTable(const std::vector<StepFrame>& frames, int levels) {
    std::array<StepFigures, StepCount> steps;
    for (StepFigures& step : steps)
        step.DrawsByLevel.resize(static_cast<size_t>(std::max(levels, 1)));
    for (const StepFrame& frame : frames) {
        StepFigures& step = steps[static_cast<size_t>(frame.Step)];
        step.Draws.push_back(frame.DrawCalls);
        // The wardrobe visit is recorded with a level equal to levels, one past the last slot. Its
        // frames count in the step's totals but in no level's median.
        if (frame.Level >= 0 && frame.Level < levels)
            step.DrawsByLevel[static_cast<size_t>(frame.Level)].push_back(frame.DrawCalls);
        step.Triangles.push_back(frame.Triangles);
        step.Cpu.push_back(frame.CpuNs);
        step.Wall.push_back(frame.WallNs);
        step.Uploads += frame.TextureUploads;
        step.FramesWithUploads += frame.TextureUploads > 0 ? 1 : 0;
        step.PaintedFrames += frame.PaintedLayers > 0 ? 1 : 0;
        step.UnshownFrames += frame.PaintUnshown > 0 ? 1 : 0;
    }
    std::printf("\nEvery frame drawn at 720x1280, %d level(s) then the wardrobe.\n"
                "draws: draw calls per frame, median (min-max), and the median in each level played; tris: "
                "triangles of "
                "the visible meshes, median;\n"
                "uploads: texture uploads per frame, and the frames with any;\n"
                "painted: frames that painted a visible paint layer; unshown: of those, the frames whose new "
                "paint was not uploaded;\n"
                "cpu: thread CPU time of the render call (CLOCK_THREAD_CPUTIME_ID; the submission, not the "
                "GPU's work), median and worst, and its share of 16.7 ms;\n"
                "gpu wall: wall time of the render call and glFinish on this machine's software rasteriser, "
                "median.\n",
                levels);
    // These widths must match the row format below, where a CPU figure takes 7 characters, " ms",
    // a space, 5 for the share and a percent sign: 17 in all.
    std::printf("%-28s %6s %14s %9s %7s %8s %6s %8s %8s %17s %17s %9s\n", "step", "frames", "draws", "levels",
                "tris", "uploads", "(frms)", "painted", "unshown", "cpu median", "cpu worst", "gpu wall");
    for (size_t index = 0; index < steps.size(); ++index) {
        const StepFigures& step = steps[index];
        // A step without frames still gets a row, but leaves before the medians and the largest
        // value are taken from empty lists.
        if (step.Draws.empty()) {
            std::printf("%-28s %6d  (not reached)\n", StepNames[index], 0);
            continue;
        }
        const double medianCpu = PelloBench::Median(step.Cpu);
        const double worstCpu = *std::max_element(step.Cpu.begin(), step.Cpu.end());
        // Uploads are averaged over all frames of the step, so 30 uploads in 1200 frames print as
        // 0.025.
        std::printf("%-28s %6zu %14s %9s %7d %8.3f %6d %8d %8d %7.2f ms %5.1f%% %7.2f ms %5.1f%% %6.2f ms\n",
                    StepNames[index], step.Draws.size(), DrawsRange(step.Draws).c_str(),
                    DrawsPerLevel(step.DrawsByLevel).c_str(), PelloBench::Median(step.Triangles),
                    static_cast<double>(step.Uploads) / static_cast<double>(step.Draws.size()),
                    step.FramesWithUploads, step.PaintedFrames, step.UnshownFrames, medianCpu / 1e6,
                    ShareOfBudget(medianCpu), worstCpu / 1e6, ShareOfBudget(worstCpu),
                    PelloBench::Median(step.Wall) / 1e6);
    }
}

// Sorts positions instead of frames, so a line can still give the frame's number in the run.
void StepsReport::PrintWorstFrames(const std::vector<StepFrame>& frames, size_t count) {
    std::vector<size_t> order(frames.size());
    std::iota(order.begin(), order.end(), size_t{0});
    // Keeps the partial sort inside the list: with 3 frames and a count of 5, 3 lines are printed.
    count = std::min(count, order.size());
    std::partial_sort(order.begin(), order.begin() + static_cast<long>(count), order.end(),
                      [&](size_t a, size_t b) { return frames[a].CpuNs > frames[b].CpuNs; });
    std::printf("\nWorst render calls (cpu):\n");
    for (size_t i = 0; i < count; ++i) {
        const StepFrame& frame = frames[order[i]];
        // The same number as in the CSV and in the file name of a kept picture.
        std::printf("  frame %5zu  %7.2f ms %6.1f%%  %-28s draws %3d  uploads %d\n", order[i] + 1,
                    frame.CpuNs / 1e6, ShareOfBudget(frame.CpuNs), StepNames[static_cast<size_t>(frame.Step)],
                    frame.DrawCalls, frame.TextureUploads);
    }
}

// Sets two separate counts side by side, the renderer's own total and the uploads that were traced
// to a texture. When they differ, the list below does not match what the renderer uploaded.
void StepsReport::PrintOrigins(const std::vector<StepFrame>& frames, const UploadOrigins& origins) {
    long counted = 0;
    for (const StepFrame& frame : frames)
        counted += frame.TextureUploads;
    std::printf("\nTexture uploads: %ld counted by the renderer, %ld named here:\n", counted,
                origins.NamedUploads);
    for (const auto& [key, count] : origins.Uploads)
        std::printf("  %-28s %4d x %s\n", StepNames[static_cast<size_t>(key.first)], count,
                    key.second.c_str());
    if (origins.PaintUnshown.empty())
        return;
    std::printf("Paint layers painted but not uploaded in the frame (frames):\n");
    for (const auto& [key, count] : origins.PaintUnshown)
        std::printf("  %-28s %4d x %s\n", StepNames[static_cast<size_t>(key.first)], count,
                    key.second.c_str());
}

bool StepsReport::WriteCsv(const std::vector<StepFrame>& frames, const std::string& path) {
    std::FILE* file = std::fopen(path.c_str(), "w");
    if (file == nullptr)
        return false;
    std::fprintf(file, "frame,step,level,draw_calls,triangles,texture_uploads,cpu_ms,wall_ms,painted_layers,"
                       "paint_unshown\n");
    // Frame and level are written counted from 1, so after a run of two levels the wardrobe's rows
    // carry level 3.
    for (size_t i = 0; i < frames.size(); ++i) {
        const StepFrame& frame = frames[i];
        std::fprintf(file, "%zu,%s,%d,%d,%d,%d,%.4f,%.4f,%d,%d\n", i + 1,
                     StepSlugs[static_cast<size_t>(frame.Step)], frame.Level + 1, frame.DrawCalls,
                     frame.Triangles, frame.TextureUploads, frame.CpuNs / 1e6, frame.WallNs / 1e6,
                     frame.PaintedLayers, frame.PaintUnshown);
    }
    // Buffered rows may be written only on closing, so a failed close is reported as a failed
    // write.
    return std::fclose(file) == 0;
}
