// The state machine an animator plays: states with their clips, transitions and the parameters with
// their default values.
#pragma once

#include <string>
#include <utility>
#include <vector>

#include "platform/animation/AnimationClip.hpp"

namespace Engine {

// Leaves the state at once when the bool parameter has the given value (checked every update).
struct AnimatorTransition {
    std::string Target;
    std::string BoolParameter;
    bool WhenValue = true;
};

struct AnimatorState {
    std::string Name;
    AnimationClip Clip;
    bool Loop = false;
    // Multiplies the animator's playback speed for this state.
    float Speed = 1;
    // Name of a float parameter that further multiplies this state's speed; empty for none.
    std::string SpeedParameter;
    // Entered when a state that does not loop reaches its end; empty to hold the last pose.
    std::string NextState;
    std::vector<AnimatorTransition> Transitions;
};

struct AnimatorController {
    std::vector<AnimatorState> States;
    // Played on creation and after a rebind; empty means the first state.
    std::string DefaultState;
    std::vector<std::pair<std::string, float>> Floats;
    std::vector<std::pair<std::string, bool>> Bools;
};

} // namespace Engine
