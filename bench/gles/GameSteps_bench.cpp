// What each step of a real level costs to draw: the game boots headless, the autoplay bot plays a level
// (PELLO_BENCH_LEVELS=2 for two), the wardrobe is opened and closed through its buttons, and every frame
// is rendered at 720x1280. Per step: draw calls and texture uploads per frame, and the render call's CPU
// time per frame (median and worst) as a share of the 16.7 ms budget, all from one run.
#include <benchmark/benchmark.h>
#include <time.h>

#include <chrono>
#include <cstdio>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

#include "StepsReport.hpp"
#include "TempFolder.hpp"
#include "TextureUploadWatch.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "core/GameIdentity.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/gles/HeadlessGlContext.hpp"
#include "platform/input/Input.hpp"
#include "platform/render/Mesh.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/UILayout.hpp"
#include "scenes/GameScene.hpp"
#include "scenes/PelloGame.hpp"
#include "ui/MenuScreen.hpp"
#include "ui/UIManager.hpp"

namespace {

constexpr int StepsWidth = 720;
constexpr int StepsHeight = 1280;
// Levels played unless PELLO_BENCH_LEVELS says otherwise; a level is about 1250 frames.
constexpr int StepsDefaultLevels = 1;
constexpr int StepsMostLevels = 5;
// A level not played by then is stuck (the bot's own limit is far longer): two minutes of game a level.
constexpr int StepsMaxFramesPerLevel = 60 * 60 * 2;
// Frames the wardrobe stays open once it has faded in: a second of looking at the mascot.
constexpr int WardrobeLookFrames = 60;
// Frames the wardrobe may take to open or close after its button is pressed.
constexpr int WardrobeMaxWaitFrames = 60 * 3;
constexpr int StepsFinger = 0;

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

// Open, or fading in or out: its canvas draws while it is.
bool WardrobeOnScreen(Engine::Runtime& runtime) {
    Engine::GameObject* screen = FindInGameScene(runtime, {"WardrobeScreen"});
    const Engine::Canvas* canvas = screen != nullptr ? screen->GetComponent<Engine::Canvas>() : nullptr;
    return canvas != nullptr && canvas->IsEnabled() && screen->IsActiveInHierarchy();
}

// What is on screen, read from the game's own state: the current menu, the HUD's step panel and, for
// the frames between two levels, the bot's step.
StepOnScreen StepShown(Engine::Runtime& runtime, const AutoplayBot& bot) {
    if (bot.CurrentStep() == AutoplayBot::Step::Boot || !Velto::UI::UIManager::Exists())
        return StepOnScreen::Boot;
    const std::optional<Velto::UI::MenuScreenType> menu = CurrentMenu();
    if (menu == Velto::UI::MenuScreenType::Wardrobe || WardrobeOnScreen(runtime))
        return StepOnScreen::Wardrobe;
    if (menu == Velto::UI::MenuScreenType::Victory)
        return StepOnScreen::WinScreen;
    // Continue was pressed: the win screen fades out and the level-end delay runs until the reset.
    if (bot.CurrentStep() == AutoplayBot::Step::NextLevel)
        return StepOnScreen::LevelEnd;
    if (ActiveInGameScene(runtime, {"HUD", "StepPanels", "Step3Panel"}))
        return StepOnScreen::StepThree;
    if (ActiveInGameScene(runtime, {"HUD", "StepPanels", "Step2Panel"}))
        return StepOnScreen::StepTwo;
    // The step-two button was pressed and has gone: the camera flies to the canvas, the step-one panel
    // still up until the flight ends.
    if (bot.CurrentStep() != AutoplayBot::Step::StepOne &&
        !AutoplayBot::ControlPoint(AutoplayBot::ControlNames{}.StepTwoButton).has_value())
        return StepOnScreen::Flight;
    return StepOnScreen::StepOne;
}

// Triangles of the meshes the world pass draws: every visible mesh renderer, in view or not. A software
// rasteriser shades their vertices on the calling thread, inside the render call's CPU time.
int DrawnTriangles(Engine::Runtime& runtime) {
    size_t indices = 0;
    for (Engine::Renderer* renderer : runtime.Service<Engine::RenderWorld>().GetRenderers())
        if (const auto* mesh = dynamic_cast<const Engine::MeshRenderer*>(renderer);
            mesh != nullptr && mesh->IsVisible() && mesh->GetMesh() != nullptr)
            indices += mesh->GetMesh()->Indices.size();
    return static_cast<int>(indices / 3);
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

class StepsRun {
public:
    StepsRun(Engine::Runtime& runtime, Engine::GlesRenderer& renderer, Engine::HeadlessGlContext& context)
        : _runtime(runtime), _renderer(renderer), _context(context), _runner(runtime), _bot(runtime) {}

    // Plays the levels, then visits the wardrobe over the next level's set-up; false with the reason when
    // stuck.
    bool Play(int levels, std::string& error) {
        int played = 0;
        while (played < levels) {
            if (static_cast<int>(_frames.size()) > StepsMaxFramesPerLevel * levels) {
                error = "level " + std::to_string(played + 1) + " stuck in " +
                        AutoplayBot::StepName(_bot.CurrentStep());
                return false;
            }
            // A level counts once the next one is set up; the bot has not touched that one yet.
            if (_bot.BeforeFrame().has_value() && ++played == levels)
                break;
            Frame(played);
        }
        return VisitWardrobe(played, error);
    }

    const std::vector<StepFrame>& Frames() const { return _frames; }
    const UploadOrigins& Origins() const { return _origins; }

private:
    bool VisitWardrobe(int level, std::string& error) {
        if (!TapInGameScene(_runtime, {"HUD", "WardrobeButton"})) {
            error = "the wardrobe button is not on screen";
            return false;
        }
        if (!WaitFor([] { return CurrentMenu() == Velto::UI::MenuScreenType::Wardrobe; }, level)) {
            error = "the wardrobe did not open through its button";
            return false;
        }
        for (int i = 0; i < WardrobeLookFrames; ++i)
            Frame(level);
        KeepPicture("wardrobe-open");
        if (!TapInGameScene(_runtime, {"WardrobeScreen", "CloseButton"})) {
            error = "the wardrobe's close button is not on screen";
            return false;
        }
        if (!WaitFor([this] { return !CurrentMenu().has_value() && !WardrobeOnScreen(_runtime); }, level)) {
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
        StepFrame frame;
        frame.Step = StepShown(_runtime, _bot);
        frame.Level = level;
        frame.Triangles = DrawnTriangles(_runtime);
        KeepPicture(frame);
        const TextureUploadWatch::FrameView view = _watch.BeforeRender(_runtime);
        const auto wallStart = std::chrono::steady_clock::now();
        const double cpuStart = ThreadCpuNs();
        _renderer.Render(_runtime, _context.Framebuffer(), StepsWidth, StepsHeight);
        frame.CpuNs = ThreadCpuNs() - cpuStart;
        glFinish();
        frame.WallNs =
            std::chrono::duration<double, std::nano>(std::chrono::steady_clock::now() - wallStart).count();
        frame.DrawCalls = _renderer.LastFrame().DrawCalls;
        frame.TextureUploads = _renderer.LastFrame().TextureUploads;
        frame.PaintedLayers = view.PaintedLayers;
        for (const std::string& texture : view.Uploads)
            ++_origins.Uploads[{frame.Step, texture}];
        _origins.NamedUploads += static_cast<long>(view.Uploads.size());
        const std::vector<std::string> unshown = _watch.PaintLeftUnshown();
        frame.PaintUnshown = static_cast<int>(unshown.size());
        for (const std::string& layer : unshown)
            ++_origins.PaintUnshown[{frame.Step, layer}];
        _frames.push_back(frame);
    }

    // PELLO_BENCH_PICTURES=<folder> keeps the last picture of each step of each level: when the step
    // changes, the target still holds the previous frame.
    void KeepPicture(const StepFrame& frame) {
        if (_frames.empty() || _frames.back().Step == frame.Step)
            return;
        const StepFrame& last = _frames.back();
        KeepPicture("level" + std::to_string(last.Level + 1) + "-" + StepsReport::Slug(last.Step));
    }

    // The last frame drawn, as <folder>/<frame number>-<name>.png.
    void KeepPicture(const std::string& name) {
        static const char* folder = std::getenv("PELLO_BENCH_PICTURES");
        if (folder == nullptr)
            return;
        const std::string path =
            std::string(folder) + "/" + std::to_string(_frames.size()) + "-" + name + ".png";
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
    std::vector<StepFrame> _frames;
    UploadOrigins _origins;
};

// PELLO_BENCH_LEVELS, when set, must be a whole number of levels from 1 to StepsMostLevels.
std::optional<int> LevelsToPlay(std::string& error) {
    const char* text = std::getenv("PELLO_BENCH_LEVELS");
    if (text == nullptr)
        return StepsDefaultLevels;
    char* end = nullptr;
    const long levels = std::strtol(text, &end, 10);
    if (end == text || *end != '\0' || levels < 1 || levels > StepsMostLevels) {
        error = "PELLO_BENCH_LEVELS must be a number of levels from 1 to " + std::to_string(StepsMostLevels) +
                ", not '" + text + "'";
        return std::nullopt;
    }
    return static_cast<int>(levels);
}

// One iteration is one whole run: boot, the levels, the wardrobe visit, quit.
void GameSteps(benchmark::State& state) {
    std::string error;
    const std::optional<int> levels = LevelsToPlay(error);
    if (!levels.has_value()) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto context = Engine::HeadlessGlContext::Create(StepsWidth, StepsHeight, error);
    if (context == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    auto renderer = Engine::GlesRenderer::Create(Velto::Core::GameIdentity::AssetPath("fonts"), error);
    if (renderer == nullptr) {
        state.SkipWithError(error.c_str());
        return;
    }
    // A fresh folder of its own, so the run never touches a real profile.
    const TempFolder folder;
    if (folder.Path().empty()) {
        state.SkipWithError("could not create a temporary data folder");
        return;
    }
    std::vector<StepFrame> frames;
    UploadOrigins origins;
    bool played = false;
    for (auto _ : state) {
        Engine::Runtime::Settings settings;
        settings.Seed = 7;
        settings.PersistentDataPath = folder.Path();
        // Frames without the sound mix, as on a machine without a device; asking for one only makes the
        // audio library print its search.
        settings.OpenSoundDevice = false;
        Engine::Runtime runtime(settings);
        Pello::PelloGame::Install(runtime);
        Pello::PelloGame::Boot(runtime);
        StepsRun run(runtime, *renderer, *context);
        played = run.Play(*levels, error);
        frames = run.Frames();
        origins = run.Origins();
        runtime.Quit();
    }
    renderer.reset();
    if (!played) {
        state.SkipWithError(error.c_str());
        return;
    }
    StepsReport::PrintTable(frames, *levels);
    StepsReport::PrintWorstFrames(frames, 5);
    StepsReport::PrintOrigins(frames, origins);
    // PELLO_BENCH_FRAMES=<file.csv> keeps every frame's figures.
    if (const char* csv = std::getenv("PELLO_BENCH_FRAMES");
        csv != nullptr && !StepsReport::WriteCsv(frames, csv))
        std::fprintf(stderr, "bench_game_steps: could not write %s\n", csv);
    state.counters["frames"] = static_cast<double>(frames.size());
}
BENCHMARK(GameSteps)->Iterations(1)->Unit(benchmark::kMillisecond);

} // namespace

BENCHMARK_MAIN();
