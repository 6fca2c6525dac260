// The desktop window run with scripted mouse input: the press lands on a button through the window's
// own event path, the screenshot shows the result, and the window's life reaches the game as notices.
// Skips where there is no display (run it under xvfb-run to get one).
#include <gtest/gtest.h>

#include <csignal>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Transform.hpp"
#include "platform/input/InputService.hpp"
#include "platform/render/Camera.hpp"
#include "platform/storage/AssetFolder.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/window/WindowFrontend.hpp"

using namespace Engine;

namespace {

class NoticeRecorder : public MonoBehaviour {
public:
    void OnApplicationPause(bool paused) override { Notices.push_back(paused ? "pause" : "resume"); }
    void OnApplicationFocus(bool focused) override { Notices.push_back(focused ? "focus" : "blur"); }
    void OnApplicationQuit() override { Notices.push_back("quit"); }
    std::vector<std::string> Notices;
};

class WindowTest : public EngineTest {
protected:
    void Open(WindowFrontend::Settings settings) {
        settings.FixedFrameSeconds = 1.0 / 60.0;
        settings.FontFolder = AssetFolder::PathOf({}, "fonts");
        std::string error;
        Window = WindowFrontend::Open(settings, error);
        if (Window == nullptr)
            GTEST_SKIP() << error;
    }
    void BuildScene() {
        GameObject& camera = GameObject::Create("Main Camera");
        camera.Tag = Camera::MainCameraTag;
        camera.AddComponent<Camera>();
        Notices = &GameObject::Create("Notices").AddComponent<NoticeRecorder>();
        GameObject& canvas = GameObject::Create("Canvas", TransformKind::Rect);
        canvas.AddComponent<Canvas>();
        GameObject& button = canvas.CreateChild("Button", TransformKind::Rect);
        // The lower half of the portrait screen, so a press in the upper half misses it.
        RectTransform& rect = *button.GetRectTransform();
        rect.AnchorMin = {0.1f, 0.1f};
        rect.AnchorMax = {0.9f, 0.45f};
        rect.SizeDelta = {0, 0};
        Face = &button.AddComponent<Image>();
        Face->SetColor(Color::FromHex("#3A86FF"));
        button.AddComponent<Button>().OnClick.AddListener([this] {
            ++Clicks;
            Face->SetColor(Color::FromHex("#FF6F91"));
        });
        Runtime->Service<EventSystem>();
    }

    std::unique_ptr<WindowFrontend> Window;
    NoticeRecorder* Notices = nullptr;
    Image* Face = nullptr;
    int Clicks = 0;
};

TEST_F(WindowTest, ScriptedMouseClickPressesTheButtonAndTheScreenshotShowsIt) {
    BuildScene();
    std::vector<Vector2> touchPoints;
    WindowFrontend::Settings settings;
    settings.MaxFrames = 180;
    settings.OnFrame = [&](WindowFrontend& window, int frame) {
        // Window coordinates, origin top-left: first a press in the upper half (misses), then a click
        // at three quarters of the height (on the button).
        if (frame == 10)
            window.InjectCursor(225, 150);
        if (frame == 11)
            window.InjectMouseButton(true);
        if (frame == 13)
            window.InjectMouseButton(false);
        if (frame == 30)
            window.InjectCursor(225, 600);
        if (frame == 31)
            window.InjectMouseButton(true);
        if (frame == 33)
            window.InjectMouseButton(false);
        if (frame == 179)
            window.CaptureNextFrame();
        if (const Touch* touch = Runtime->Service<InputService>().FindTouch(0))
            touchPoints.push_back(touch->Position);
    };
    Open(settings);
    if (IsSkipped())
        return;
    EXPECT_EQ(Window->Run(*Runtime), 180);
    EXPECT_EQ(Clicks, 1);

    // The finger was where the cursor was, in game pixels with the origin at the bottom-left.
    ASSERT_FALSE(touchPoints.empty());
    const int width = Window->FramebufferWidth(), height = Window->FramebufferHeight();
    EXPECT_NEAR(touchPoints.front().x, width * 0.5f, 2.0f);
    EXPECT_NEAR(touchPoints.front().y, height * (1.0f - 150.0f / 800.0f), 2.0f);

    const FrameImage& shot = Window->CapturedFrame();
    ASSERT_EQ(shot.Width, width);
    std::string error;
    ASSERT_TRUE(shot.WritePng("window_click.png", error)) << error;
    const Color pressed = shot.At(width / 2, height / 4).ToColor();
    EXPECT_GT(pressed.R, 0.9f) << "the button does not show its clicked colour";
    EXPECT_LT(pressed.B, 0.7f);
    // Above the button is the camera's sky.
    const Color sky = shot.At(width / 2, height * 3 / 4).ToColor();
    EXPECT_GT(sky.R, 0.9f);
    EXPECT_GT(sky.G, 0.8f);
}

TEST_F(WindowTest, IconifyFocusAndCloseBecomeApplicationNotices) {
    BuildScene();
    WindowFrontend::Settings settings;
    settings.MaxFrames = 100;
    settings.OnFrame = [&](WindowFrontend& window, int frame) {
        // The real window's own first focus event came before; only the scripted ones count.
        if (frame == 3) {
            Notices->Notices.clear();
            window.InjectCursor(225, 600);
            window.InjectMouseButton(true);
        }
        if (frame == 5)
            window.InjectFocus(false);
        if (frame == 6)
            window.InjectFocus(true);
        if (frame == 7)
            window.InjectIconify(true);
        if (frame == 8)
            window.InjectIconify(false);
        if (frame == 10)
            window.RequestClose();
    };
    Open(settings);
    if (IsSkipped())
        return;
    EXPECT_EQ(Window->Run(*Runtime), 10);
    EXPECT_TRUE(Runtime->IsQuitRequested());
    EXPECT_EQ(Notices->Notices, (std::vector<std::string>{"blur", "focus", "pause", "resume", "quit"}));
    // The finger held when focus went was cancelled, so the button never saw a click.
    EXPECT_EQ(Clicks, 0);
    EXPECT_EQ(Runtime->Service<InputService>().FindTouch(0), nullptr);
}

TEST_F(WindowTest, TerminateSignalQuitsTheRun) {
    BuildScene();
    WindowFrontend::Settings settings;
    settings.MaxFrames = 100;
    settings.OnFrame = [](WindowFrontend&, int frame) {
        if (frame == 4)
            std::raise(SIGTERM);
    };
    Open(settings);
    if (IsSkipped())
        return;
    EXPECT_EQ(Window->Run(*Runtime), 4);
    EXPECT_TRUE(Runtime->IsQuitRequested());
    EXPECT_EQ(Notices->Notices.back(), "quit");
}

} // namespace
