// Plays levels on a headless runtime the way a player does: fingers pressed, moved and lifted on the
// screen through the input device, never a game operation called directly. Same seed, same run.
#pragma once

#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/LevelReport.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Collider;
class GameObject;
class Runtime;
} // namespace Engine

class Hand;

class AutoplayBot {
public:
    // Where a level can be; a stuck run names the step it was stuck in.
    enum class Step { Boot, StepOne, StepTwoButton, StepTwo, StepThree, WinScreen, NextLevel };

    // The scene objects of the controls the bot presses, by object name.
    struct ControlNames {
        std::string StepTwoButton = "StepTwoButton";
        std::string NextDayButton = "NextDayButton";
        std::string MultiplyButton = "MultiplyButton";
        std::string ContinueButton = "ContinueButton";
        std::string RetryButton = "RetryButton";
    };

    struct Options {
        // Frames one step may take before the run counts as stuck (10 minutes of game at 60 fps).
        int FramesPerStep = 60 * 600;
        // Takes the win screen's multiply on the first win of the run (free on a fresh profile).
        bool TakeMultiplyOnce = true;
        // Screen pixels the dragging finger moves per frame.
        float FingerSpeed = 18.0f;
        ControlNames Names;
    };

    struct Outcome {
        std::vector<LevelReport> Levels;
        // Empty when every asked level was played.
        std::string Error;
        bool Succeeded() const { return Error.empty(); }
    };

    explicit AutoplayBot(Engine::Runtime& runtime);
    AutoplayBot(Engine::Runtime& runtime, Options options);

    // Steps frames until `levels` more levels have been played (a level counts once the next one has
    // been set up) or the run is stuck; onLevel hears of each level as it is played.
    Outcome Play(int levels, const std::function<void(const LevelReport&)>& onLevel = {});

    // Queues this frame's touches; Play calls it before every frame, a frontend stepping frames itself
    // calls it the same way. Returns the level just played once the next one has been set up.
    std::optional<LevelReport> BeforeFrame();

    Step CurrentStep() const { return _step; }
    static const char* StepName(Step step);

    // The centre of an active control on screen, in pixels; none when it is absent, inactive or not
    // under a canvas.
    static std::optional<Engine::Vector2> ControlPoint(const std::string& name);
    // Presses and lifts a finger on the control (the lift takes effect a frame later); false when the
    // control is not on screen.
    bool Tap(const std::string& name);

private:
    struct Waypoint {
        Engine::Ref<Engine::Collider> Target;
    };

    std::optional<LevelReport> RunStep();
    void SetStep(Step step);
    bool GameReady() const;
    void BeginLevel();
    void RunStepOne();
    void RunStepTwo();
    void RunStepThree();
    void RunWinScreen();
    std::optional<LevelReport> RunNextLevel();
    // Buckets in the order the level deals its colours, then the step-two zone.
    std::vector<Waypoint> BuildRoute() const;
    std::optional<Engine::Vector2> WorldToScreen(const Engine::Vector3& world) const;
    Engine::Vector2 ScreenSize() const;
    // Presses the control again every so often while the step has not moved on.
    bool TapEvery(const std::string& name, int frames);

    Engine::Runtime& _runtime;
    Options _options;
    Step _step = Step::Boot;
    int _framesInStep = 0;
    int _framesSinceTap = 0;
    // Levels won before the level on screen, when it was set up.
    int32_t _levelAdditive = -1;
    LevelReport _report;
    int32_t _softAtStart = 0;
    Engine::Ref<Hand> _hand;
    std::vector<Waypoint> _route;
    size_t _nextWaypoint = 0;
    bool _fingerDown = false;
    Engine::Vector2 _finger{0.0f, 0.0f};
    bool _multiplied = false;
    // Frame of the step the multiply was pressed in; the continue waits for the payment.
    int _multiplyFrame = -1;
    int32_t _softBeforeMultiply = 0;
};
