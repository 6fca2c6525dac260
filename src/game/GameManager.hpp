// Runs the game at level grain: starts the game once the game scene is ready, sets every manager up for
// the level the profile names, advances the saved level on a win (in order, then in shuffled cycles) and
// starts the next level after the level-end delay. Lives for the whole run.
#pragma once

#include <cstdint>
#include <optional>

#include "core/IndestructibleSingletonBehaviour.hpp"
#include "currency/CurrencyType.hpp"
#include "data/TransitionType.hpp"
#include "haptics/HapticFeedbackManager.hpp"
#include "haptics/HapticFeedbackType.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

class LevelAttempt;

class GameManager : public Velto::Core::IndestructibleSingletonBehaviour<GameManager> {
public:
    static constexpr const char* LogTag = "[GAME MANAGER]";
    // Frames per second the engine is asked for when the manager starts.
    static constexpr int TargetFrameRate = 60;

    // Index, in the configured level list, of the level on screen.
    int32_t GetCurrentGameLevel() const { return _currentGameLevel; }
    // Levels won before the level on screen, across runs.
    int32_t GetAdditiveGameLevel() const { return _additiveGameLevel; }
    // Levels won since the application started.
    int32_t GetLevelsCompleted() const { return _levelsCompleted; }
    bool GetGameBeganStatus() const { return _gameBegan; }
    // The attempt at the level on screen, or nullptr before the first set-up.
    LevelAttempt* GetAttempt() const;

    // The zero-based level number the HUD shows for the saved progress: the days played when the
    // configuration counts that way, else the saved level's index (one outside the list plays as level 0).
    static int32_t SavedLevelNumber();

    // Starts the game: initial currency, tweening defaults, the first level. Only the first call acts.
    void BeginGame();
    // Adds amount to the wallet and refreshes the display; the very first call of a profile grants the
    // configured initial balances instead.
    void SetCurrency(Velto::Currency::CurrencyType currencyType, int32_t amount);
    // Advances the saved level: sequentially, then from the start again or through the shuffle bag.
    void AddLevel();
    // Sets up the level the profile names.
    void SetLevel();
    void Victory();
    void Defeat();
    // Hides the retry control, waits the level-end delay (scaled time) and resets.
    Engine::Routine LevelEnd(bool levelWin);
    // Clears the painting, the HUD and the camera and sets up the level the profile names. levelWin is
    // not used; controls pass it.
    void Reset(bool levelWin);
    void HapticFeedback(HapticFeedbackType type);
    // Dismisses the level's current tutorial hint; the last one marks the tutorial complete.
    void TutorialCompletion();
    // Runs the transition popup's word animation as a routine of this manager.
    void TransitionEvent(TransitionType transitionType);
    void Progress(float value);
    void LocationProgress(float value, bool show);

    void Start() override;
    void OnApplicationPause(bool paused) override;

private:
    // The shuffle bag kept in the profile: removes the level just won, or refills and reshuffles when a
    // cycle ends, never putting the level just won first.
    Engine::Routine RandomizeLevels();
    // One shuffle of the bag; the shuffle is final once its first level is not the one just played.
    void ShuffleOnce(int32_t played);
    void PickFirstOfBag();
    // The level a win moves the saved level on to, where no shuffle has to pick it.
    static std::optional<int32_t> OrderedNextLevel();
    // Asks for the pictures of that level to be drawn behind the game.
    void DrawLevelAhead(int32_t levelIndex);
    Engine::Routine DrawAheadOneAFrame();
    // Makes a pick still under way final now, so a set-up never reads the level just won.
    void FinishLevelPick();
    // The saved level when it indexes the configured list; otherwise level 0, with a warning, written
    // back to the profile.
    int32_t ValidSavedLevel();
    // Ends the attempt at the level on screen: nothing it started runs or shows afterwards.
    void EndAttempt();

    HapticFeedbackManager _hapticFeedback;
    // Set while the bag must be shuffled again; only RandomizeLevels uses it.
    bool _randomizeLevels = false;
    // A reshuffle is waiting for frames; the level's save comes when it is done.
    bool _shuffling = false;
    // From a win that ends a pass or cycle until the next level is saved in the profile.
    bool _pickingLevel = false;
    int32_t _pickPlayed = 0;
    Engine::RoutineHandle _pickRoutine;
    // Seconds of scaled time between the end of a level and the set-up of the next.
    float _levelEndScreenDelay = 0.0f;
    // Index of the next tutorial hint of the current level to dismiss.
    int32_t _tutorialSteps = 0;
    int32_t _levelsCompleted = 0;
    int32_t _currentGameLevel = 0;
    int32_t _additiveGameLevel = 0;
    bool _gameBegan = false;
    // Everything started for the level on screen belongs to it; a reset ends it before the next set-up.
    Engine::Ref<LevelAttempt> _attempt;
    uint32_t _attemptsOpened = 0;
};
