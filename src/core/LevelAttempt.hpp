// One try at a level, from its set-up to its restart or its end: the owner of every routine, tween and
// shown object that belongs to that try, so that ending the attempt leaves nothing of it running or on
// screen. The level flow opens one at every set-up and ends it at every reset. It lives below the game's
// subsystems so that every one of them (the camera and confetti too) can hand it what belongs to a try.
#pragma once

#include <cstdint>
#include <functional>
#include <vector>

#include "platform/MonoBehaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/Routine.hpp"
#include "platform/tween/Tween.hpp"

namespace Engine {
class GameObject;
}

class LevelAttempt final : public Engine::MonoBehaviour {
public:
    // The attempt being played (the last opened and not yet ended), or nullptr outside a level (a
    // component tested on its own).
    static LevelAttempt* Current();

    // Runs the routine as part of the current attempt; with no attempt, on fallback as before.
    static Engine::RoutineHandle Run(Engine::MonoBehaviour& fallback, Engine::Routine routine);
    // Ties the tween to the current attempt: it is killed, without completing, when the attempt ends.
    static Engine::Tween Own(Engine::Tween tween);
    // Shows the object for the rest of the current attempt; the attempt's end hides it again.
    static void Show(const Engine::Ref<Engine::GameObject>& object);
    // Runs the action when the current attempt ends (nothing happens without an attempt).
    static void AtEnd(std::function<void()> action);

    // A new attempt in the active scene; the number counts attempts since the application started.
    static LevelAttempt& Open(uint32_t number);
    // Stops every routine and tween of the attempt, runs its end actions and destroys it.
    void End();

    uint32_t GetNumber() const { return _number; }
    bool GetEndedStatus() const { return _ended; }

    void OnDestroy() override;

private:
    uint32_t _number = 0;
    bool _ended = false;
    std::vector<std::function<void()>> _atEnd;
};
