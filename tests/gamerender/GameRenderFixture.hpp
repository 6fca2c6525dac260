// The real game on the headless engine beside a surfaceless GL context: installed and booted as a
// frontend does it, played through the touch path by the autoplay bot or a scripted finger, and drawn at
// phone size for comparison with the committed reference pictures.
#pragma once

#include <functional>
#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "FrameChecks.hpp"
#include "GameProbe.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "platform/gles/FrameImage.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/gles/HeadlessGlContext.hpp"

class GameRenderTest : public EngineTest {
protected:
    // Pixels of the rendered frames; the input layer uses the same screen, so touches land where drawn.
    static constexpr int Width = 360;
    static constexpr int Height = 640;
    // Frames any one wait of a test may take before it counts as stuck (a minute of game time).
    static constexpr int StepFrames = 60 * 60;

    void SetUp() override;
    void TearDown() override;

    // Steps frames, the bot touching the screen before each, until the condition holds (checked before
    // each frame); false when StepFrames ran out first.
    bool PlayUntil(const std::function<bool()>& condition);
    // Steps frames with the bot for that many seconds of real time.
    void PlaySeconds(double seconds);
    // Draws what the runtime shows now, without stepping it, and reads the picture back.
    Engine::FrameImage Draw();

    // Compares with tests/gamerender/reference/<name>.png and writes the picture next to the test binary
    // for a look; PELLO_UPDATE_REFERENCES=1 rewrites the reference instead.
    void ExpectMatchesReference(const Engine::FrameImage& image, const std::string& name);
    // A frame of this size that is the game and not a blank or black one.
    void ExpectShowsTheGame(const Engine::FrameImage& image, const std::string& name);
    // The label's text is drawn in its rectangle: pixels of its colour beside pixels of another.
    void ExpectTextDrawn(const Engine::FrameImage& image, const std::vector<std::string>& path);

    // A scripted finger (the bot's own finger, without the bot) drags the hand toward a point on the
    // table, pressing on the hand first when it is not down yet; false when `arrived` did not come true
    // within StepFrames.
    bool DragHandTo(const Engine::Vector3& point, const std::function<bool()>& arrived);
    void LiftFinger();

    std::unique_ptr<AutoplayBot> Bot;
    std::unique_ptr<Engine::HeadlessGlContext> Context;
    std::unique_ptr<Engine::GlesRenderer> Renderer;

private:
    bool _fingerDown = false;
    // Screen pixels, origin bottom-left.
    Engine::Vector2 _finger{0.0f, 0.0f};
};
