// The game in a desktop window: the frontend steps and draws the real game with fixed frame times while
// scripted mouse input drags the hand into the first bucket through the window's own event path; the
// captured window shows the game and the hand took the paint. Skips where there is no display (run it
// under xvfb-run to get one).
#include <gtest/gtest.h>

#include <memory>
#include <optional>

#include "EngineFixture.hpp"
#include "FrameChecks.hpp"
#include "GameProbe.hpp"
#include "TempFolder.hpp"
#include "core/GameIdentity.hpp"
#include "paint/PaintBucket.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/input/Input.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/window/WindowFrontend.hpp"
#include "scenes/PelloGame.hpp"

namespace {

class GameWindowTest : public EngineTest {
protected:
    // A small portrait window keeps the drawing of every frame cheap.
    static constexpr int WindowWidth = 180;
    static constexpr int WindowHeight = 320;

    void SetUp() override {
        ASSERT_FALSE(Data.Path().empty()) << "no temporary data folder";
        // The game keeps its store and event log in a folder of its own, as a player's window does.
        Runner.reset();
        Runtime.reset();
        Engine::Runtime::Settings settings;
        settings.PersistentDataPath = Data.Path();
        Runtime = std::make_unique<Engine::Runtime>(settings);
        Runner = std::make_unique<Engine::HeadlessRunner>(*Runtime);
    }
    void TearDown() override {
        Window.reset();
        Runner.reset();
        Runtime.reset();
    }

    // A game pixel (origin bottom-left of the drawable) in window coordinates (origin top-left).
    Engine::Vector2 ToWindow(Engine::Vector2 pixel) const {
        const float framebufferWidth = static_cast<float>(Window->FramebufferWidth());
        const float framebufferHeight = static_cast<float>(Window->FramebufferHeight());
        const float scaleX = framebufferWidth / WindowWidth, scaleY = framebufferHeight / WindowHeight;
        return {pixel.x / scaleX, (framebufferHeight - pixel.y) / scaleY};
    }
    std::optional<Engine::Vector2> WindowPoint(const Engine::Vector3& world) const {
        std::optional<Engine::Vector2> pixel =
            FrameChecks::ScreenPoint(world, Engine::Input::ScreenWidth(), Engine::Input::ScreenHeight());
        if (!pixel.has_value())
            return std::nullopt;
        return ToWindow(*pixel);
    }

    TempFolder Data;
    std::unique_ptr<Engine::WindowFrontend> Window;
};

TEST_F(GameWindowTest, DraggingWithTheMouseDipsTheHandInPaintAndTheWindowShowsTheGame) {
    enum class Phase { Boot, Drag, Dipped, Done };
    Phase phase = Phase::Boot;
    Engine::Vector3 start{0.0f}, bucketCentre{0.0f};
    Engine::Color paint;
    Engine::Vector2 cursor{0.0f, 0.0f};

    Engine::WindowFrontend::Settings settings;
    settings.Width = WindowWidth;
    settings.Height = WindowHeight;
    settings.Vsync = false;
    settings.FontFolder = Velto::Core::GameIdentity::AssetPath("fonts");
    // Game frames of a 30 Hz screen, the same every run; the boot's three seconds take 90 frames.
    settings.FixedFrameSeconds = 1.0 / 30.0;
    settings.MaxFrames = 30 * 30;
    settings.OnFrame = [&](Engine::WindowFrontend& window, int) {
        switch (phase) {
        case Phase::Boot: {
            if (!GameProbe::GameBegan())
                return;
            PaintBucket* bucket = GameProbe::FirstBucket();
            const Engine::Collider* area = bucket != nullptr ? GameProbe::BucketPaint(*bucket) : nullptr;
            start = GameProbe::HandPosition();
            const std::optional<Engine::Vector2> onHand = WindowPoint(start);
            if (area == nullptr || !onHand.has_value()) {
                window.RequestClose();
                phase = Phase::Done;
                return;
            }
            paint = bucket->GetActiveColor();
            bucketCentre = area->GetBounds().Center;
            // The left button goes down on the hand, so the drag keeps no offset.
            cursor = *onHand;
            window.InjectCursor(cursor.x, cursor.y);
            window.InjectMouseButton(true);
            phase = Phase::Drag;
            return;
        }
        case Phase::Drag: {
            const std::optional<Engine::Vector2> goal =
                WindowPoint({bucketCentre.x, start.y, bucketCentre.z});
            if (goal.has_value())
                cursor = GameProbe::StepToward(cursor, *goal, 4.0f);
            window.InjectCursor(cursor.x, cursor.y);
            if (GameProbe::HandNear(bucketCentre, 0.2f)) {
                window.CaptureNextFrame();
                phase = Phase::Dipped;
            }
            return;
        }
        case Phase::Dipped:
            window.InjectMouseButton(false);
            window.RequestClose();
            phase = Phase::Done;
            return;
        case Phase::Done:
            return;
        }
    };
    std::string error;
    Window = Engine::WindowFrontend::Open(settings, error);
    if (Window == nullptr)
        GTEST_SKIP() << error;
    Pello::PelloGame::Install(*Runtime);
    Pello::PelloGame::Boot(*Runtime);

    const int frames = Window->Run(*Runtime);
    ASSERT_EQ(phase, Phase::Done) << "the hand never reached the bucket in " << frames << " frames";
    EXPECT_LT(frames, settings.MaxFrames);

    // The mouse moved the hand into the paint, and the paint is on it.
    EXPECT_TRUE(GameProbe::HandNear(bucketCentre, 0.3f));
    EXPECT_FALSE(GameProbe::HandNear(start, 1.0f));
    Engine::PaintableTexture* layer = GameProbe::HandPaint();
    ASSERT_NE(layer, nullptr);
    EXPECT_GT(FrameChecks::CountTexels(layer->GetTexture(), paint, 8), 500)
        << "the hand dragged into the bucket took none of its paint";

    const Engine::FrameImage& shot = Window->CapturedFrame();
    ASSERT_EQ(shot.Width, Window->FramebufferWidth());
    ASSERT_EQ(shot.Height, Window->FramebufferHeight());
    ASSERT_TRUE(shot.WritePng("gamerender_window.png", error)) << error;
    FrameChecks::ExpectShowsTheGame(shot, "the window");
}

} // namespace
