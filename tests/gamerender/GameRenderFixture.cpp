/*
 * Boots the real game beside an offscreen GL context and gives tests the means to play it, draw it
 * and check the picture. Playing and drawing are separate: PlayUntil, PlaySeconds and DragHandTo
 * step frames, while Draw renders the state they left behind. Each wait tests its condition before
 * stepping and gives up after StepFrames, so a stuck game fails a test instead of hanging it.
 */
#include "GameRenderFixture.hpp"

#include "ImageCompare.hpp"

#include "core/GameIdentity.hpp"
#include "platform/GameObject.hpp"
#include "platform/input/Input.hpp"
#include "platform/ui/Text.hpp"
#include "scenes/PelloGame.hpp"

void GameRenderTest::SetUp() {
    std::string error;
    // The context comes before the renderer, which needs one to work in. A skip returns from here
    // with the other members still null, and TearDown then resets them without effect.
    Context = Engine::HeadlessGlContext::Create(Width, Height, error);
    if (Context == nullptr)
        GTEST_SKIP() << "no headless GL device: " << error;
    Renderer = Engine::GlesRenderer::Create(Velto::Core::GameIdentity::AssetPath("fonts"), error);
    ASSERT_NE(Renderer, nullptr) << error;
    // The headless frontend plays on a screen of the pictures' size, so the bot's touches and the drawn
    // canvases agree.
    Runner->SetScreenSize(Width, Height);
    Pello::PelloGame::Install(*Runtime);
    Pello::PelloGame::Boot(*Runtime);
    Bot = std::make_unique<AutoplayBot>(*Runtime);
}

// Reverse order of creation, so the renderer is destroyed while its GL context still exists.
void GameRenderTest::TearDown() {
    Bot.reset();
    Renderer.reset();
    Context.reset();
}

bool GameRenderTest::PlayUntil(const std::function<bool()>& condition) {
    for (int frame = 0; frame < StepFrames; ++frame) {
        if (condition())
            return true;
        Bot->BeforeFrame();
        Runner->StepFrame();
    }
    // The last step may have met the condition, so it is checked once more.
    return condition();
}

void GameRenderTest::PlaySeconds(double seconds) {
    // Adding 0.5 rounds to the nearest frame; plain truncation would lose one whenever the
    // division lands just below a whole number.
    int frames = static_cast<int>(seconds / Engine::HeadlessRunner::FrameSeconds + 0.5);
    // The condition counts its own calls, one before each step: from 2 it sees 2, 1 and 0, so two
    // frames run. StepFrames still caps the total.
    PlayUntil([&frames] { return frames-- <= 0; });
}

Engine::FrameImage GameRenderTest::Draw() {
    Renderer->Render(*Runtime, Context->Framebuffer(), Width, Height);
    return Context->Capture();
}

void GameRenderTest::ExpectMatchesReference(const Engine::FrameImage& image, const std::string& name) {
    ImageCompare::ExpectMatchesReference(image,
                                         {"tests/gamerender/reference", name, "gamerender_" + name + ".png"});
}

void GameRenderTest::ExpectShowsTheGame(const Engine::FrameImage& image, const std::string& name) {
    ASSERT_EQ(image.Width, Width) << name;
    ASSERT_EQ(image.Height, Height) << name;
    FrameChecks::ExpectShowsTheGame(image, name);
}

void GameRenderTest::ExpectTextDrawn(const Engine::FrameImage& image, const std::vector<std::string>& path) {
    const std::string name = path.back();
    Engine::GameObject* object = GameProbe::FindInGame(path);
    ASSERT_NE(object, nullptr) << name;
    ASSERT_TRUE(object->IsActiveInHierarchy()) << name;
    const Engine::Text* text = object->GetComponent<Engine::Text>();
    ASSERT_NE(text, nullptr) << name;
    ASSERT_FALSE(text->GetText().empty()) << name;
    const std::optional<FrameChecks::PixelRect> rect = FrameChecks::ElementRect(*object);
    ASSERT_TRUE(rect.has_value()) << name;
    const FrameChecks::PixelRect box = FrameChecks::Clip(image, *rect);
    const int ink = FrameChecks::CountColor(image, box, text->GetColor(), 24);
    // Glyph cores in the label's colour, and the gaps between them in another.
    EXPECT_GE(ink, 20) << name << " \"" << text->GetText() << "\" shows no text pixels";
    EXPECT_GE(box.Area() - ink, 20) << name << " is one flat block of the text colour";
}

// The finger stays down on return, even after a failure, so a following call continues the same
// drag from _finger. LiftFinger ends it.
bool GameRenderTest::DragHandTo(const Engine::Vector3& point, const std::function<bool()>& arrived) {
    // Screen pixels a frame, about a quick swipe at this size.
    constexpr float fingerSpeed = 12.0f;
    Engine::InputDevice& device = Engine::Input::Device();
    if (!_fingerDown) {
        // Pressed right on the hand, so the drag keeps no offset: the hand follows the finger's point.
        const std::optional<Engine::Vector2> onHand =
            FrameChecks::ScreenPoint(GameProbe::HandPosition(), Width, Height);
        if (!onHand.has_value())
            return false;
        _finger = *onHand;
        device.Press(0, _finger);
        _fingerDown = true;
    }
    // Takes the hand's own height, because a point at another height would project to a different
    // place on screen.
    const Engine::Vector3 target(point.x, GameProbe::HandPosition().y, point.z);
    for (int frame = 0; frame < StepFrames; ++frame) {
        if (arrived())
            return true;
        // Projected again each frame, so the goal stays right if the camera moves.
        const std::optional<Engine::Vector2> goal = FrameChecks::ScreenPoint(target, Width, Height);
        if (!goal.has_value())
            return false;
        _finger = GameProbe::StepToward(_finger, *goal, fingerSpeed);
        device.MoveTo(0, _finger);
        Runner->StepFrame();
    }
    return arrived();
}

// Does nothing when the finger is already up. Clearing the flag makes the next DragHandTo press on
// the hand again.
void GameRenderTest::LiftFinger() {
    if (_fingerDown)
        Engine::Input::Device().Release(0);
    _fingerDown = false;
}
