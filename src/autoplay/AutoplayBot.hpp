// Plays levels on a headless runtime the way a player does: fingers pressed, moved and lifted on the
// screen through the input device, never a game operation called directly. Same seed, same run.
#pragma once

#include <array>
#include <cstdint>
#include <functional>
#include <optional>
#include <string>
#include <vector>

#include "autoplay/LevelReport.hpp"
#include "autoplay/StepOneRoute.hpp"
#include "platform/Math.hpp"
#include "platform/Ref.hpp"
#include "platform/Result.hpp"

namespace Engine {
class Collider;
class GameObject;
class HeadlessRunner;
class Runtime;
} // namespace Engine

class Hand;

class AutoplayBot {
public:
    // Where a level can be; a stuck run names the step it was stuck in.
    enum class Step { Boot, StepOne, StepTwoButton, StepTwo, StepThree, WinScreen, NextLevel };

    // The moments of the first level played that are worth a picture, in the order they come; the
    // wardrobe comes only from VisitWardrobe, the settings and the pause card only from VisitCards.
    enum class Moment {
        Loading,
        Dipped,
        Print,
        Reveal,
        StepThreeCounting,
        WinScreen,
        Wardrobe,
        Settings,
        Paused
    };
    static constexpr int MomentCount = 9;

    // The scene objects of the controls the bot presses, by object name.
    struct ControlNames {
        std::string StepTwoButton = "StepTwoButton";
        std::string NextDayButton = "NextDayButton";
        std::string MultiplyButton = "MultiplyButton";
        std::string ContinueButton = "ContinueButton";
        std::string RetryButton = "RetryButton";
        std::string WardrobeButton = "WardrobeButton";
        std::string WardrobeScreen = "WardrobeScreen";
        std::string WardrobeCloseButton = "CloseButton";
        // The wardrobe's choices the visit dresses the mascot with: the first dress and the hat.
        std::string DressRightButton = "DressRightBtn";
        std::string HatToggle = "HatToggle";
        std::string SettingsButton = "SettingsButton";
        std::string SettingsScreen = "SettingsScreen";
        std::string SettingsCloseButton = "SettingsCloseButton";
        std::string PauseButton = "PauseButton";
        std::string PauseCard = "PauseCard";
        std::string ResumeButton = "ResumeButton";
        // Shown on the canvas at the print.
        std::string PrintedHand = "PrintedHand";
    };

    struct Options {
        // Frames one step may take before the run counts as stuck (10 minutes of game at 60 fps).
        int FramesPerStep = 60 * 600;
        // Takes the win screen's multiply on the first win of the run (free on a fresh profile).
        bool TakeMultiplyOnce = true;
        // Screen pixels the dragging finger moves per frame.
        float FingerSpeed = 18.0f;
        ControlNames Names;
        // Hears each moment of the first level once, between two frames, while the runtime shows it:
        // drawing the runtime here pictures the moment. It must not step the runtime or touch the game.
        std::function<void(Moment)> OnMoment;
        // Asked before every frame of a level not restarted yet; when it says yes the bot presses the
        // retry button (once per level) and plays the level again from step one.
        std::function<bool(const AutoplayBot&)> RestartWhen;
    };

    // The moments `pello autoplay --restart-at` knows, by name: step-one, flight, step-two, reveal,
    // step-three. The condition that holds at that moment, or none for an unknown name.
    static std::optional<std::function<bool(const AutoplayBot&)>> RestartAt(const std::string& name);
    static const char* RestartMomentNames();
    int FramesInStep() const { return _framesInStep; }
    // What the bot has seen of the level it is playing so far.
    const LevelReport& CurrentReport() const { return _report; }

    explicit AutoplayBot(Engine::Runtime& runtime);
    AutoplayBot(Engine::Runtime& runtime, Options options);

    // Steps frames until `levels` more levels have been played (a level counts once the next one has
    // been set up) or the run is stuck; onLevel hears of each level as it is played. The value is the
    // levels played, kept on failure too; the error says where the run stopped.
    Engine::Result<std::vector<LevelReport>>
    Play(int levels, const std::function<void(const LevelReport&)>& onLevel = {});

    // Queues this frame's touches; Play calls it before every frame, a frontend stepping frames itself
    // calls it the same way. Returns the level just played once the next one has been set up.
    std::optional<LevelReport> BeforeFrame();

    // After Play: opens the wardrobe through its HUD button, tells OnMoment once it has faded in, and
    // closes it again, stepping frames itself. The error names what did not happen.
    // Steps frames until done holds, pressing the control (when one is named) every so often meanwhile;
    // false when the frames of a step ran out or the application quit.
    bool StepUntil(Engine::HeadlessRunner& runner, const std::function<bool()>& done,
                   const std::string* control);
    Engine::Status VisitWardrobe();
    // After Play: opens the settings card, then the pause card, through their HUD buttons, tells OnMoment
    // of each once it is up, and closes each again.
    Engine::Status VisitCards();

    Step CurrentStep() const { return _step; }
    static const char* StepName(Step step);
    // A short name for file names: "loading", "dipped", ...
    static const char* MomentName(Moment moment);

    // The centre of an active control on screen, in pixels; none when it is absent, inactive or not
    // under a canvas.
    static std::optional<Engine::Vector2> ControlPoint(const std::string& name);
    // Presses and lifts a finger on the control (the lift takes effect a frame later); false when the
    // control is not on screen.
    bool Tap(const std::string& name);

private:
    using Waypoint = StepOneWaypoint;

    std::optional<LevelReport> RunStep();
    void SetStep(Step step);
    bool GameReady() const;
    // again: the same level after a restart, whose coins count with the ones paid before it.
    void BeginLevel(bool again = false);
    // Presses retry when asked to, and notices that a new attempt at the same level has begun.
    void FollowRestarts();
    void RunStepOne();
    void RunStepTwo();
    void RunStepThree();
    void RunWinScreen();
    std::optional<LevelReport> RunNextLevel();
    // Buckets in the order the level deals its colours, then the step-two zone; where the straight way
    // would take the hand through another bucket, it turns along a lane in front of the whole row.
    std::vector<Waypoint> BuildRoute() const;
    std::optional<Engine::Vector2> WorldToScreen(const Engine::Vector3& world) const;
    Engine::Vector2 ScreenSize() const;
    // Presses the control again every so often while the step has not moved on.
    bool TapEvery(const std::string& name, int frames);
    // Tells the moments the last frame showed, and those whose wait ran out.
    void NoticeMoments();
    void Tell(Moment moment);
    // The moment is told once `delay` seconds of game time have passed.
    void TellAfter(Moment moment, float delay);
    bool Told(Moment moment) const { return _told[static_cast<size_t>(moment)]; }
    bool PrintShown() const;
    // The publisher kit's full-screen ad is up (and takes every touch).
    static bool AdShowing();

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
    // Index of the route's last dip; the route's size when it has none.
    size_t _lastDip = 0;
    bool _fingerDown = false;
    Engine::Vector2 _finger{0.0f, 0.0f};
    bool _multiplied = false;
    // Frame of the step the multiply was pressed in; the continue waits for the payment.
    int _multiplyFrame = -1;
    int32_t _softBeforeMultiply = 0;
    // Levels set up so far; moments are told for the first only.
    int _levelsBegun = 0;
    // The attempt the bot plays (the game's count of attempts), and whether this level was restarted.
    uint32_t _attempt = 0;
    bool _restartPressed = false;
    std::array<bool, MomentCount> _told{};
    struct PendingMoment {
        Moment Which;
        float At; // seconds of game time
    };
    std::vector<PendingMoment> _pending;
};
