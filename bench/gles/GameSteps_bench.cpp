// What each step of a real level costs to draw: the game boots headless, the autoplay bot plays two
// levels (the wardrobe opened and closed through its button in between), and every frame is rendered at
// 720x1280. Per step: draw calls and texture uploads per frame, and the renderer's CPU time per frame
// (median and worst) as a share of the 16.7 ms budget, all from one run.
#include <benchmark/benchmark.h>
#include <stdlib.h>
#include <time.h>

#include <algorithm>
#include <array>
#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <filesystem>
#include <map>
#include <optional>
#include <string>
#include <utility>
#include <vector>

#include "BudgetReporter.hpp"
#include "TextureUploadWatch.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/gles/HeadlessGlContext.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/UILayout.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/PelloGame.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/UIManager.hpp"

namespace {

constexpr int StepsWidth = 720;
constexpr int StepsHeight = 1280;
constexpr int StepsLevels = 2;
// A run that has not played its levels by then is stuck (the bot's own limit is far longer).
constexpr int StepsMaxFrames = 60 * 60 * 3;
// Frames the wardrobe stays open once it has faded in: a second of looking at the mascot.
constexpr int WardrobeLookFrames = 60;
// Frames the wardrobe may take to open or close after its button is pressed.
constexpr int WardrobeMaxWaitFrames = 60 * 3;
constexpr int StepsFinger = 0;

// What is on screen, read from the game's own state: the current menu, the HUD's step panel and, for
// the frames between two levels, the bot's step.
enum class Phase { Boot, StepOne, Flight, StepTwo, StepThree, WinScreen, LevelEnd, Wardrobe, Count };

constexpr std::array<const char*, static_cast<size_t>(Phase::Count)> PhaseNames = {
    "boot screen and scene build",
    "step one: dipping",
    "flight to the canvas",
    "step two: print",
    "step three: counting",
    "win screen",
    "level end",
    "wardrobe"};
// File names of the pictures kept with PELLO_BENCH_PICTURES.
constexpr std::array<const char*, static_cast<size_t>(Phase::Count)> PhaseSlugs = {
    "boot", "dipping", "flight", "print", "counting", "win", "level-end", "wardrobe"};

struct FrameSample {
    Phase Step = Phase::Boot;
    int Level = 0;
    int DrawCalls = 0;
    int TextureUploads = 0;
    // Thread CPU time of the render call, nanoseconds.
    double CpuNs = 0;
    // Wall time of the render call and the wait for the GPU to finish the frame, nanoseconds.
    double WallNs = 0;
    // Paint layers of visible objects painted this frame, and those of them the frame did not upload.
    int PaintedLayers = 0;
    int PaintUnshown = 0;
};

// Where the run's uploads and unshown paint came from, by step and texture.
struct UploadOrigins {
    std::map<std::pair<Phase, std::string>, int> Uploads;
    std::map<std::pair<Phase, std::string>, int> PaintUnshown;
    long PredictedUploads = 0;
};

double ThreadCpuNs() {
    timespec now{};
    clock_gettime(CLOCK_THREAD_CPUTIME_ID, &now);
    return static_cast<double>(now.tv_sec) * 1e9 + static_cast<double>(now.tv_nsec);
}

Engine::GameObject* FindInGameScene(Engine::Runtime& runtime, const std::vector<std::string>& path) {
    Engine::Scene* scene = runtime.Scenes().GetSceneByName(Pello::GameScene::Name);
    Engine::GameObject* object = scene != nullptr ? scene->Find(path.front()) : nullptr;
    for (size_t i = 1; i < path.size() && object != nullptr; ++i)
        object = object->FindChild(path[i]);
    return object;
}

bool ActiveInGameScene(Engine::Runtime& runtime, const std::vector<std::string>& path) {
    Engine::GameObject* object = FindInGameScene(runtime, path);
    return object != nullptr && object->IsActiveInHierarchy();
}

std::optional<Velto::UI::MenuScreenType> CurrentMenu() {
    if (!Velto::UI::UIManager::Exists())
        return std::nullopt;
    const Velto::UI::MenuScreen* menu = Velto::UI::UIManager::Instance().GetCurrentMenu();
    if (menu == nullptr)
        return std::nullopt;
    return menu->MenuScreenType;
}

Phase PhaseOnScreen(Engine::Runtime& runtime, const AutoplayBot& bot) {
    if (bot.CurrentStep() == AutoplayBot::Step::Boot || !Velto::UI::UIManager::Exists())
        return Phase::Boot;
    const std::optional<Velto::UI::MenuScreenType> menu = CurrentMenu();
    if (menu == Velto::UI::MenuScreenType::Settings)
        return Phase::Wardrobe;
    if (menu == Velto::UI::MenuScreenType::Victory)
        return Phase::WinScreen;
    // Continue was pressed: the win screen fades out and the level-end delay runs until the reset.
    if (bot.CurrentStep() == AutoplayBot::Step::NextLevel)
        return Phase::LevelEnd;
    if (ActiveInGameScene(runtime, {"HUD", "StepPanels", "Step3Panel"}))
        return Phase::StepThree;
    if (ActiveInGameScene(runtime, {"HUD", "StepPanels", "Step2Panel"}))
        return Phase::StepTwo;
    // The step-two button was pressed and has gone: the camera flies to the canvas, the step-one panel
    // still up until the flight ends.
    if (bot.CurrentStep() != AutoplayBot::Step::StepOne &&
        !AutoplayBot::ControlPoint(AutoplayBot::ControlNames{}.StepTwoButton).has_value())
        return Phase::Flight;
    return Phase::StepOne;
}

// Presses and lifts a finger on a control found by its path in the game scene, as a player's tap.
bool TapInGameScene(Engine::Runtime& runtime, const std::vector<std::string>& path) {
    Engine::GameObject* object = FindInGameScene(runtime, path);
    if (object == nullptr || !object->IsActiveInHierarchy())
        return false;
    const std::optional<Engine::Rect> rect = Engine::UILayout::ScreenRect(*object);
    if (!rect.has_value())
        return false;
    Engine::Input::Device().Press(StepsFinger, rect->Center());
    Engine::Input::Device().Release(StepsFinger, rect->Center());
    return true;
}

template <class T> T StepsMedian(std::vector<T> values) {
    if (values.empty())
        return T{};
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

class StepsRun {
public:
    StepsRun(Engine::Runtime& runtime, Engine::GlesRenderer& renderer, Engine::HeadlessGlContext& context)
        : _runtime(runtime), _renderer(renderer), _context(context), _runner(runtime), _bot(runtime) {}

    // Plays the levels with the wardrobe visit after the first; false with the reason when stuck.
    bool Play(std::string& error) {
        int levels = 0;
        bool wardrobeVisited = false;
        while (levels < StepsLevels) {
            if (static_cast<int>(_samples.size()) > StepsMaxFrames) {
                error = "stuck in " + std::string(AutoplayBot::StepName(_bot.CurrentStep()));
                return false;
            }
            if (_bot.BeforeFrame().has_value()) {
                ++levels;
                // The next level is set up and the bot has not touched it yet: the wardrobe's turn.
                if (levels < StepsLevels && !wardrobeVisited) {
                    wardrobeVisited = true;
                    if (!VisitWardrobe(error))
                        return false;
                    continue;
                }
            }
            Frame(levels);
        }
        return true;
    }

    const std::vector<FrameSample>& Samples() const { return _samples; }
    const UploadOrigins& Origins() const { return _origins; }

private:
    bool VisitWardrobe(std::string& error) {
        const int level = 1;
        if (!TapInGameScene(_runtime, {"HUD", "WardrobeButton"})) {
            error = "the wardrobe button is not on screen";
            return false;
        }
        if (!WaitFor([] { return CurrentMenu() == Velto::UI::MenuScreenType::Settings; }, level)) {
            error = "the wardrobe did not open through its button";
            return false;
        }
        for (int i = 0; i < WardrobeLookFrames; ++i)
            Frame(level);
        if (!TapInGameScene(_runtime, {"WardrobeScreen", "CloseButton"})) {
            error = "the wardrobe's close button is not on screen";
            return false;
        }
        if (!WaitFor([] { return !CurrentMenu().has_value(); }, level)) {
            error = "the wardrobe did not close through its close button";
            return false;
        }
        return true;
    }

    template <class Predicate> bool WaitFor(Predicate done, int level) {
        for (int i = 0; i < WardrobeMaxWaitFrames; ++i) {
            Frame(level);
            if (done())
                return true;
        }
        return false;
    }

    void Frame(int level) {
        _runner.StepFrame();
        FrameSample sample;
        sample.Step = PhaseOnScreen(_runtime, _bot);
        sample.Level = level;
        KeepPicture(sample);
        const TextureUploadWatch::FrameView view = _watch.BeforeRender(_runtime);
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuNs();
        _renderer.Render(_runtime, _context.Framebuffer(), StepsWidth, StepsHeight);
        sample.CpuNs = ThreadCpuNs() - cpuStart;
        glFinish();
        sample.WallNs =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - wallStart).count();
        sample.DrawCalls = _renderer.LastFrame().DrawCalls;
        sample.TextureUploads = _renderer.LastFrame().TextureUploads;
        sample.PaintedLayers = view.PaintedLayers;
        for (const std::string& texture : view.Uploads)
            ++_origins.Uploads[{sample.Step, texture}];
        _origins.PredictedUploads += static_cast<long>(view.Uploads.size());
        const std::vector<std::string> unshown = _watch.PaintLeftUnshown(_runtime);
        sample.PaintUnshown = static_cast<int>(unshown.size());
        for (const std::string& layer : unshown)
            ++_origins.PaintUnshown[{sample.Step, layer}];
        _samples.push_back(sample);
    }

    // PELLO_BENCH_PICTURES=<folder> keeps the last picture of each step of each level: when the step
    // changes, the target still holds the previous frame.
    void KeepPicture(const FrameSample& sample) {
        static const char* folder = std::getenv("PELLO_BENCH_PICTURES");
        if (folder == nullptr || _samples.empty() || _samples.back().Step == sample.Step)
            return;
        const FrameSample& last = _samples.back();
        const std::string path = std::string(folder) + "/level" + std::to_string(last.Level + 1) + "-" +
                                 std::to_string(_samples.size()) + "-" +
                                 PhaseSlugs[static_cast<size_t>(last.Step)] + ".png";
        std::string error;
        if (!_context.Capture().WritePng(path, error))
            std::fprintf(stderr, "bench_game_steps: %s\n", error.c_str());
    }

    Engine::Runtime& _runtime;
    Engine::GlesRenderer& _renderer;
    Engine::HeadlessGlContext& _context;
    Engine::HeadlessRunner _runner;
    AutoplayBot _bot;
    TextureUploadWatch _watch;
    std::vector<FrameSample> _samples;
    UploadOrigins _origins;
};

struct StepFigures {
    std::vector<int> Draws;
    std::array<std::vector<int>, StepsLevels> DrawsByLevel;
    std::vector<double> Cpu;
    std::vector<double> Wall;
    long Uploads = 0;
    int FramesWithUploads = 0;
    int PaintedFrames = 0;
    int UnshownFrames = 0;
};

std::string DrawsOfLevel(const std::vector<int>& draws) {
    return draws.empty() ? std::string("-") : std::to_string(StepsMedian(draws));
}

void PrintStepsTable(const std::vector<FrameSample>& samples) {
    std::array<StepFigures, static_cast<size_t>(Phase::Count)> steps;
    for (const FrameSample& sample : samples) {
        StepFigures& step = steps[static_cast<size_t>(sample.Step)];
        step.Draws.push_back(sample.DrawCalls);
        step.DrawsByLevel[static_cast<size_t>(std::clamp(sample.Level, 0, StepsLevels - 1))].push_back(
            sample.DrawCalls);
        step.Cpu.push_back(sample.CpuNs);
        step.Wall.push_back(sample.WallNs);
        step.Uploads += sample.TextureUploads;
        step.FramesWithUploads += sample.TextureUploads > 0 ? 1 : 0;
        step.PaintedFrames += sample.PaintedLayers > 0 ? 1 : 0;
        step.UnshownFrames += sample.PaintUnshown > 0 ? 1 : 0;
    }
    std::printf("\nPer step, 720x1280. draws: draw calls per frame, median (min-max) and the median of each "
                "level; uploads: texture uploads per frame and frames with any; painted: frames that "
                "painted a visible paint layer, unshown: of those, frames whose new paint was not uploaded; "
                "cpu: thread CPU time of the render call (submission, not the GPU), median and worst, and "
                "its share of 16.7 ms; gpu wall: render call plus glFinish on this machine's software "
                "rasteriser, median.\n");
    std::printf("%-28s %6s %14s %9s %8s %6s %8s %8s %17s %17s %9s\n", "step", "frames", "draws", "L1 / L2",
                "uploads", "(frms)", "painted", "unshown", "cpu median", "cpu worst", "gpu wall");
    for (size_t p = 0; p < steps.size(); ++p) {
        const StepFigures& step = steps[p];
        if (step.Draws.empty()) {
            std::printf("%-28s %6d  (not reached)\n", PhaseNames[p], 0);
            continue;
        }
        const double medianCpu = StepsMedian(step.Cpu);
        const double worstCpu = *std::max_element(step.Cpu.begin(), step.Cpu.end());
        const std::string draws =
            std::to_string(StepsMedian(step.Draws)) + " (" +
            std::to_string(*std::min_element(step.Draws.begin(), step.Draws.end())) + "-" +
            std::to_string(*std::max_element(step.Draws.begin(), step.Draws.end())) + ")";
        const std::string levels =
            DrawsOfLevel(step.DrawsByLevel[0]) + " / " + DrawsOfLevel(step.DrawsByLevel[1]);
        std::printf("%-28s %6zu %14s %9s %8.3f %6d %8d %8d %7.2f ms %5.1f%% %7.2f ms %5.1f%% %6.2f ms\n",
                    PhaseNames[p], step.Draws.size(), draws.c_str(), levels.c_str(),
                    static_cast<double>(step.Uploads) / static_cast<double>(step.Draws.size()),
                    step.FramesWithUploads, step.PaintedFrames, step.UnshownFrames, medianCpu / 1e6,
                    100.0 * medianCpu / PelloBench::FrameBudgetNs, worstCpu / 1e6,
                    100.0 * worstCpu / PelloBench::FrameBudgetNs, StepsMedian(step.Wall) / 1e6);
    }
}

void PrintOrigins(const std::vector<FrameSample>& samples, const UploadOrigins& origins) {
    long counted = 0;
    for (const FrameSample& sample : samples)
        counted += sample.TextureUploads;
    std::printf("\nTexture uploads: %ld counted by the renderer, %ld named below.\n", counted,
                origins.PredictedUploads);
    for (const auto& [key, count] : origins.Uploads)
        std::printf("  %-28s %4d x %s\n", PhaseNames[static_cast<size_t>(key.first)], count,
                    key.second.c_str());
    if (origins.PaintUnshown.empty())
        return;
    std::printf("Paint layers painted but not uploaded in the frame (frames):\n");
    for (const auto& [key, count] : origins.PaintUnshown)
        std::printf("  %-28s %4d x %s\n", PhaseNames[static_cast<size_t>(key.first)], count,
                    key.second.c_str());
}

// A fresh folder of its own under the system's temporary folder, so the run never touches a real profile.
std::optional<std::filesystem::path> MakeStepsDataFolder() {
    std::error_code error;
    const std::filesystem::path base = std::filesystem::temp_directory_path(error);
    if (error)
        return std::nullopt;
    std::string pattern = (base / "pello-bench-steps-").string() + std::string(6, 'X');
    if (mkdtemp(pattern.data()) == nullptr)
        return std::nullopt;
    return std::filesystem::path(pattern);
}

// One iteration is one whole run: boot, the levels with the wardrobe visit, quit.
void GameSteps(benchmark::State& state) {
    std::string error;
    auto context = Engine::HeadlessGlContext::Create(StepsWidth, StepsHeight, error);
    if (context == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = Engine::GlesRenderer::Create(error);
    if (renderer == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    const std::optional<std::filesystem::path> folder = MakeStepsDataFolder();
    if (!folder.has_value()) {
        state.SkipWithError("could not create a temporary data folder");
        return;
    }
    std::vector<FrameSample> samples;
    UploadOrigins origins;
    bool played = false;
    for (auto _ : state) {
        Engine::Runtime::Settings settings;
        settings.Seed = 7;
        settings.PersistentDataPath = folder->string();
        Engine::Runtime runtime(settings);
        Pello::PelloGame::Install(runtime);
        Pello::PelloGame::Boot(runtime);
        StepsRun run(runtime, *renderer, *context);
        played = run.Play(error);
        samples = run.Samples();
        origins = run.Origins();
        runtime.Quit();
    }
    renderer.reset();
    std::error_code removeError;
    std::filesystem::remove_all(*folder, removeError);
    if (!played) {
        state.SkipWithError(error.c_str());
        return;
    }
    PrintStepsTable(samples);
    PrintOrigins(samples, origins);
    state.counters["frames"] = static_cast<double>(samples.size());
}
BENCHMARK(GameSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
