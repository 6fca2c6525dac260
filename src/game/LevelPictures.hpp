// The pictures drawn for a level rather than once for the run: its goal-hand card in its paint colours,
// and its canvas pattern. The next level's are asked for while the current one plays, so the level
// switch finds them drawn.
#pragma once

#include <vector>

#include "data/Level.hpp"
#include "platform/Math.hpp"

class LevelPictures {
public:
    // The paint colours of the level's buckets, in bucket order: what its goal-hand card shows.
    static std::vector<Engine::Color> GoalHandColours(const Velto::Data::Level& level);
    // Starts drawing the level's pictures behind the game; those drawn already are left alone.
    static void DrawAhead(const Velto::Data::Level& level);
    // Where no worker thread draws them, draws one picture asked for ahead; false when there was none.
    static bool DrawNext();
};
