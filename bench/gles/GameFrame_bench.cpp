// Cost of drawing a frame like a step-one game frame at 720x1280: a table, five paint tubs, the hand
// with its 512x512 paint layer, shadows, confetti, a line and a HUD canvas with labels. Reports draw
// calls and texture uploads per frame, and the frame time as a share of the 60 fps budget.
#include <benchmark/benchmark.h>

#include <chrono>
#include <cmath>
#include <cstdlib>
#include <memory>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/gles/HeadlessGlContext.hpp"
#include "platform/gles/PrimitiveMeshes.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/storage/AssetFolder.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

using namespace Engine;

namespace {

// The GL target, the runner's screen and the Render calls take their size from this pair, so they
// stay in agreement when it changes.
constexpr int Width = 720;
constexpr int Height = 1280;
constexpr double FrameBudgetSeconds = 1.0 / 60.0;

// The constructor builds the scene and hands the addresses of the mesh and material members to the
// MeshRenderers. The object therefore has to stay where it is, neither copied nor moved, while
// frames are drawn. Members are initialised before the constructor body runs, so it can use them
// although they are declared below it.
struct GameFrame {
    GameFrame() {
        GameObject& camera = GameObject::Create("Main Camera");
        camera.Tag = Camera::MainCameraTag;
        // From 7 up, a view pitched down by 50 degrees meets y = 0 about 7 / tan 50 = 5.9 further
        // along z, at z = -0.1, close to the middle of the table.
        camera.GetTransform().SetPosition({0, 7, -6});
        camera.GetTransform().SetEulerAngles({50, 0, 0});
        camera.AddComponent<Camera>();
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>().LightColor = Color::FromHex("#FFF1DC");

        Add("Table", Table, TableLook, {0, -0.1f, 0});
        const char* paints[] = {"#F25F5C", "#3A86FF", "#3BB273", "#FFD23F", "#E056FD"};
        for (int i = 0; i < 5; ++i) {
            // Each paint gets a material of its own, since colour belongs to the material. The
            // heap keeps its address fixed for the renderer that points to it.
            PaintLooks[i] = std::make_unique<Material>("Paint", Color::FromHex(paints[i]));
            // The tubs stand at x = -3.2, -1.6, 0, 1.6 and 3.2, inside the 9 wide table. The paint
            // disc below shares x and z with its tub, and its radius of 0.52 stays within the
            // tub's 0.6.
            GameObject& tub = Add("Tub", Tub, TubLook, {-3.2f + 1.6f * i, 0, 1.0f});
            tub.AddComponent<BlobShadow>().Radius = 0.8f;
            Add("Paint", Surface, *PaintLooks[i], {-3.2f + 1.6f * i, 0.6f, 1.0f});
        }
        GameObject& hand = Add("Hand", Palm, Skin, {0, 0.6f, -1.5f});
        hand.AddComponent<BlobShadow>();
        Layer = &hand.AddComponent<PaintableTexture>(512, 512);
        Brush = &hand.AddComponent<Paintable>();
        // Five children share one mesh and one material, at x = -0.6 to 0.6 in steps of 0.3
        // relative to the hand.
        for (int i = 0; i < 5; ++i)
            hand.CreateChild("Finger")
                .AddComponent<MeshRenderer>(&Finger, &Skin)
                .GetTransform()
                .SetLocalPosition({-0.6f + 0.3f * i, 0, 0.7f});

        GameObject& confetti = GameObject::Create("Confetti");
        ParticleSystem& particles = confetti.AddComponent<ParticleSystem>();
        // With no steady rate, the burst of 300 below is the whole confetti, and the long lifetime
        // keeps it from running out while frames are measured.
        particles.RateOverTime = 0;
        particles.StartLifetime = 1000.0f;
        particles.StartSize = 0.12f;
        particles.StartColor = Color::FromHex("#FF9F1C");
        particles.ShapeRadius = 3.0f;
        particles.Emit(300);
        LineRenderer& line = GameObject::Create("Hint").AddComponent<LineRenderer>();
        line.SetPositions({{-2, 0.1f, -2.5f}, {0, 0.1f, -2.2f}, {2, 0.1f, -2.5f}});

        GameObject& canvas = GameObject::Create("HUD", TransformKind::Rect);
        canvas.AddComponent<Canvas>();
        // x runs from -300 to 305 while y cycles through 560, 520 and 480; element 4 lands at
        // (-80, 520). At 90 wide and 55 apart, neighbours overlap, and the 0.92 alpha makes them
        // translucent.
        for (int i = 0; i < 12; ++i) {
            GameObject& element = canvas.CreateChild("Element", TransformKind::Rect);
            element.GetRectTransform()->AnchoredPosition = {-300.0f + 55.0f * i, 560.0f - 40.0f * (i % 3)};
            element.GetRectTransform()->SizeDelta = {90, 60};
            element.AddComponent<Image>().SetColor({1, 1, 1, 0.92f});
        }
        const char* labels[] = {"LEVEL 12", "DAY 3", "1250", "40", "NEXT", "TAP TO REVEAL"};
        for (int i = 0; i < 6; ++i) {
            GameObject& element = canvas.CreateChild("Label", TransformKind::Rect);
            element.GetRectTransform()->AnchoredPosition = {0, 500.0f - 150.0f * i};
            element.GetRectTransform()->SizeDelta = {600, 80};
            Text& text = element.AddComponent<Text>();
            text.SetText(labels[i]);
            text.FontSize = 48;
            text.Alignment = TextAnchor::MiddleCenter;
            text.SetColor(Color::FromHex("#3D2C4A"));
        }
    }

    // Keeps pointers to the mesh and the look, not copies, so both must last as long as the object
    // is drawn. The object is returned so that the caller can add further components.
    GameObject& Add(const char* name, Mesh& mesh, Material& look, Vector3 position) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshRenderer>(&mesh, &look);
        return object;
    }

    Mesh Table = PrimitiveMeshes::Box({9, 0.2f, 7});
    Mesh Tub = PrimitiveMeshes::Cylinder(0.6f, 0.6f, 32);
    Mesh Surface = PrimitiveMeshes::Cylinder(0.52f, 0.01f, 32);
    Mesh Palm = PrimitiveMeshes::Sphere(0.7f, 16, 24);
    Mesh Finger = PrimitiveMeshes::Box({0.2f, 0.2f, 0.6f});
    Material TableLook{"Table", Color::FromHex("#E8B98A")};
    Material TubLook{"Tub", Color::FromHex("#FBFBFB")};
    Material Skin{"Skin", Color::FromHex("#F6C9A8")};
    std::unique_ptr<Material> PaintLooks[5];
    PaintableTexture* Layer = nullptr;
    Paintable* Brush = nullptr;
};

// A context with a target of the benchmark's size and a renderer; false (the benchmark skipped with the
// reason) when either cannot be had.
bool CreateTarget(benchmark::State& state, std::unique_ptr<HeadlessGlContext>& context,
                  std::unique_ptr<GlesRenderer>& renderer) {
    std::string error;
    context = HeadlessGlContext::Create(Width, Height, error);
    // The renderer is tried only once there is a context. If either step fails the renderer stays
    // null, so the one check below covers both and reports the reason left in error.
    if (context != nullptr)
        renderer = GlesRenderer::Create(Engine::AssetFolder::PathOf({}, "fonts"), error);
    if (renderer == nullptr)
        state.SkipWithError(error.c_str());
    return renderer != nullptr;
}

void DrawGameFrame(benchmark::State& state, bool painting) {
    std::unique_ptr<HeadlessGlContext> context;
    std::unique_ptr<GlesRenderer> renderer;
    if (!CreateTarget(state, context, renderer))
        return;
    std::string error;
    {
        Runtime runtime;
        HeadlessRunner runner(runtime);
        // Set before the first step, so that the frame is laid out for the target's size.
        runner.SetScreenSize(Width, Height);
        GameFrame frame;
        // The game is stepped once, here, and not in the loop: the measurement is of drawing the
        // same scene again, without update cost.
        runner.StepFrame();
        // A first draw outside the loop keeps one-time work, such as first-use uploads, out of the
        // averages. It also fills the target for the picture below.
        renderer->Render(runtime, context->Framebuffer(), Width, Height);
        // PELLO_BENCH_PICTURE=<file.png> keeps a picture of the frame being measured, to see what it is.
        if (const char* picture = std::getenv("PELLO_BENCH_PICTURE"); picture != nullptr && !painting)
            if (!context->Capture().WritePng(picture, error))
                state.SkipWithError(error.c_str());
        // Timed apart from the benchmark's own clock, which also covers the brush stroke in the
        // loop; this sum holds only Render and glFinish.
        double seconds = 0;
        long frames = 0;
        RenderStats totals;
        for (auto _ : state) {
            if (painting) {
                // The hand keeps touching paint, so its layer changes every frame, as while dipping.
                const float t = static_cast<float>(frames) * 0.05f;
                // The stroke circles the hand's centre at radius 0.5, inside the palm's 0.7. It
                // starts at (0.5, 0.6, -1.5) and, at 0.05 radians a frame, comes round after about
                // 126 frames.
                frame.Brush->Paint({0.5f * std::cos(t), 0.6f, -1.5f + 0.5f * std::sin(t)},
                                   Engine::Brush{Color::FromHex("#3A86FF"), 0.2f, 0.5f});
            }
            const auto start = std::chrono::steady_clock::now();
            renderer->Render(runtime, context->Framebuffer(), Width, Height);
            // GL may return before the drawing is done; waiting here puts the whole frame inside
            // the timing.
            glFinish();
            seconds += std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
            ++frames;
            totals.DrawCalls += renderer->LastFrame().DrawCalls;
            totals.TextureUploads += renderer->LastFrame().TextureUploads;
        }
        // The loop runs no iteration after SkipWithError, for instance when the picture could not
        // be written, and the averages would then divide by zero.
        if (frames > 0) {
            state.counters["draw_calls"] = static_cast<double>(totals.DrawCalls) / frames;
            state.counters["texture_uploads"] = static_cast<double>(totals.TextureUploads) / frames;
            state.counters["ms_per_frame"] = seconds / frames * 1000.0;
            // A fraction, not a percentage: 4 ms a frame gives 0.24, and above 1 the frame misses
            // 60 fps.
            state.counters["budget_share"] = seconds / frames / FrameBudgetSeconds;
        }
    }
    // Released by hand while the context still exists, and after the runtime's scope has closed.
    renderer.reset();
}

void BM_GameFrameStill(benchmark::State& state) {
    DrawGameFrame(state, false);
}
void BM_GameFramePainting(benchmark::State& state) {
    DrawGameFrame(state, true);
}

// The renderer's fixed cost: a frame with only a camera (clear, sky, no canvas) against a bare clear of
// the same target, alternating in one loop so both see the same machine load.
void BM_CameraOnlyVersusClear(benchmark::State& state) {
    std::unique_ptr<HeadlessGlContext> context;
    std::unique_ptr<GlesRenderer> renderer;
    if (!CreateTarget(state, context, renderer))
        return;
    {
        Runtime runtime;
        HeadlessRunner runner(runtime);
        runner.SetScreenSize(Width, Height);
        GameObject& camera = GameObject::Create("Main Camera");
        camera.Tag = Camera::MainCameraTag;
        camera.AddComponent<Camera>();
        runner.StepFrame();
        renderer->Render(runtime, context->Framebuffer(), Width, Height);
        glFinish();
        // Each sample ends with glFinish, so work queued by one draw is not charged to the next
        // one in the alternation.
        const auto timed = [](auto&& draw) {
            const auto start = std::chrono::steady_clock::now();
            draw();
            glFinish();
            return std::chrono::duration<double>(std::chrono::steady_clock::now() - start).count();
        };
        double rendered = 0, cleared = 0;
        long frames = 0;
        for (auto _ : state) {
            rendered += timed([&] { renderer->Render(runtime, context->Framebuffer(), Width, Height); });
            cleared += timed([&] {
                // Render may leave other state behind, so the clear sets its own. The depth mask
                // matters most: glClear leaves the depth buffer untouched while depth writes are
                // off.
                glBindFramebuffer(GL_FRAMEBUFFER, context->Framebuffer());
                glViewport(0, 0, Width, Height);
                glClearColor(1, 0.9f, 0.85f, 1);
                glDepthMask(GL_TRUE);
                glClear(GL_COLOR_BUFFER_BIT | GL_DEPTH_BUFFER_BIT);
            });
            ++frames;
        }
        if (frames > 0) {
            state.counters["camera_only_ms"] = rendered / frames * 1000.0;
            state.counters["bare_clear_ms"] = cleared / frames * 1000.0;
            // 3 ms against 1.5 ms gives 2; a cleared time of zero reports 0 instead of dividing by
            // it.
            state.counters["ratio"] = cleared > 0 ? rendered / cleared : 0.0;
            state.counters["samples"] = renderer->Samples();
        }
    }
    renderer.reset();
}

} // namespace

// No iteration count is fixed, so the library chooses it and may call a function several times;
// each call builds its own context, renderer and scene.
BENCHMARK(BM_CameraOnlyVersusClear)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFrameStill)->Unit(benchmark::kMillisecond);
BENCHMARK(BM_GameFramePainting)->Unit(benchmark::kMillisecond);

BENCHMARK_MAIN();
