// The autoplay bot's way through step one: the buckets the level coloured, in the level's order, then
// the step-two zone, turning along a lane in front of the row wherever the straight way would bring the
// hand within reach of another bucket, as a player aiming only for the level's colours does.
#pragma once

#include <cstddef>
#include <vector>

#include "platform/Math.hpp"
#include "platform/Ref.hpp"

namespace Engine {
class Collider;
}

class Hand;
class PaintBucket;

struct StepOneWaypoint {
    enum class Kind {
        // Through a bucket the level coloured: reached once the hand is over its paint.
        Dip,
        // A turn of the way round the buckets the level leaves alone: reached once the hand is near.
        Via,
        // The step-two zone, the last waypoint: held until the step-two button shows.
        Zone
    };
    Kind Role = Kind::Via;
    // The paint of a dip or the zone's volume; none for a turn.
    Engine::Ref<Engine::Collider> Target;
    // Where the finger takes the hand, world units on the table.
    Engine::Vector3 Point{0.0f, 0.0f, 0.0f};
};

class StepOneRoute {
public:
    // A bucket to dip (an index into the table's buckets) with its paint's volume.
    struct Stop {
        size_t Bucket = 0;
        Engine::Collider* Paint = nullptr;
    };

    // From where the hand is now through the stops in their order into the zone (none: the way ends
    // at the last stop). Every bucket on the table is kept clear of except the one left and the one
    // aimed for on each stretch.
    static std::vector<StepOneWaypoint> Plan(const Hand& hand, const std::vector<PaintBucket*>& buckets,
                                             const std::vector<Stop>& stops, Engine::Collider* zone);
    // The hand at this position has passed the waypoint; the zone is never passed.
    static bool Reached(const StepOneWaypoint& waypoint, const Engine::Vector3& handPosition);
};
