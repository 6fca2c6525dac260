#include "autoplay/StepOneRoute.hpp"

#include <algorithm>
#include <cmath>
#include <utility>

#include "paint/Hand.hpp"
#include "paint/PaintBucket.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/paint/PaintDecal.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/LayerMask.hpp"

namespace {

// World units on the table. A turn counts as reached this near; the lane round the buckets keeps more
// than that clear of everything a bucket paints or slows with, so cutting a turn touches nothing.
constexpr float TurnReach = 0.25f;
constexpr float LaneClearance = 0.45f;

bool LayerIs(const Engine::GameObject& object, const char* layer) {
    return Engine::LayerMask::LayerToName(object.Layer) == layer;
}

bool NearOnTable(const Engine::Vector3& a, const Engine::Vector3& b, float reach) {
    const float dx = a.x - b.x, dz = a.z - b.z;
    return dx * dx + dz * dz <= reach * reach;
}

// A rectangle on the table (x across, z away from the camera), world units.
struct TableArea {
    float MinX = 1e9f, MaxX = -1e9f, MinZ = 1e9f, MaxZ = -1e9f;

    bool Empty() const { return MinX > MaxX || MinZ > MaxZ; }
    void Include(const Engine::Vector3& min, const Engine::Vector3& max) {
        MinX = std::min(MinX, min.x);
        MaxX = std::max(MaxX, max.x);
        MinZ = std::min(MinZ, min.z);
        MaxZ = std::max(MaxZ, max.z);
    }
    // Where the hand's position may not go without some of the hand (`reach`, its extent around its
    // position) overlapping this area.
    TableArea Grown(const TableArea& reach) const {
        return {MinX - reach.MaxX, MaxX - reach.MinX, MinZ - reach.MaxZ, MaxZ - reach.MinZ};
    }
    // The segment from a to b passes through the area (clipped against its slabs).
    bool Crossed(const Engine::Vector3& a, const Engine::Vector3& b) const {
        float enter = 0.0f, leave = 1.0f;
        const float starts[2] = {a.x, a.z}, deltas[2] = {b.x - a.x, b.z - a.z};
        const float lows[2] = {MinX, MinZ}, highs[2] = {MaxX, MaxZ};
        for (int axis = 0; axis < 2; ++axis) {
            if (std::abs(deltas[axis]) < 1e-6f) {
                if (starts[axis] < lows[axis] || starts[axis] > highs[axis])
                    return false;
                continue;
            }
            float t0 = (lows[axis] - starts[axis]) / deltas[axis];
            float t1 = (highs[axis] - starts[axis]) / deltas[axis];
            if (t0 > t1)
                std::swap(t0, t1);
            enter = std::max(enter, t0);
            leave = std::min(leave, t1);
            if (enter > leave)
                return false;
        }
        return true;
    }
};

// Everything of a bucket that changes the hand: its paint's reach and its slowing and paint volumes.
TableArea BucketArea(const PaintBucket& bucket) {
    TableArea area;
    std::vector<Engine::Collider*> colliders;
    bucket.GetGameObject().GetComponentsInChildren<Engine::Collider>(colliders);
    for (const Engine::Collider* collider : colliders)
        if (LayerIs(collider->GetGameObject(), "Paint") ||
            LayerIs(collider->GetGameObject(), "SpeedReduction"))
            area.Include(collider->GetBounds().Min(), collider->GetBounds().Max());
    std::vector<Engine::PaintDecal*> decals;
    bucket.GetGameObject().GetComponentsInChildren<Engine::PaintDecal>(decals);
    for (const Engine::PaintDecal* decal : decals) {
        const Engine::Vector3 centre = decal->GetTransform().GetPosition();
        const Engine::Vector3 radius(decal->GetRadius());
        area.Include(centre - radius, centre + radius);
    }
    return area;
}

// How far the hand's volumes and paintable surfaces reach around its position.
TableArea HandReach(const Hand& hand) {
    const Engine::Vector3 position = hand.GetTransform().GetPosition();
    TableArea reach;
    std::vector<Engine::Collider*> colliders;
    hand.GetGameObject().GetComponentsInChildren<Engine::Collider>(colliders);
    for (const Engine::Collider* collider : colliders)
        reach.Include(collider->GetBounds().Min() - position, collider->GetBounds().Max() - position);
    std::vector<Engine::Paintable*> surfaces;
    hand.GetGameObject().GetComponentsInChildren<Engine::Paintable>(surfaces);
    for (const Engine::Paintable* surface : surfaces) {
        const Engine::BoundingBox bounds = surface->GetWorldBounds();
        reach.Include(bounds.Min - position, bounds.Max - position);
    }
    return reach.Empty() ? TableArea{0.0f, 0.0f, 0.0f, 0.0f} : reach;
}

} // namespace

std::vector<StepOneWaypoint> StepOneRoute::Plan(const Hand& hand, const std::vector<PaintBucket*>& buckets,
                                                const std::vector<Stop>& stops, Engine::Collider* zone) {
    using Kind = StepOneWaypoint::Kind;
    // Where each bucket would touch the hand, as places the hand's position must keep out of, and the
    // lane in front of them all.
    const TableArea reach = HandReach(hand);
    std::vector<TableArea> keepOut;
    float lane = 1e9f;
    for (const PaintBucket* bucket : buckets) {
        keepOut.push_back(BucketArea(*bucket).Grown(reach));
        lane = std::min(lane, keepOut.back().MinZ - LaneClearance);
    }

    std::vector<StepOneWaypoint> route;
    Engine::Vector3 from = hand.GetTransform().GetPosition();
    size_t leaving = buckets.size();
    // The straight way to the waypoint, or round by the lane when it would touch a bucket other than
    // the one left and the one aimed for.
    const auto goTo = [&](const StepOneWaypoint& waypoint, size_t aimedFor) {
        const Engine::Vector3 to = waypoint.Point;
        bool blocked = false;
        for (size_t i = 0; i < keepOut.size(); ++i)
            blocked = blocked || (i != leaving && i != aimedFor && keepOut[i].Crossed(from, to));
        Engine::Vector3 last = from;
        if (blocked)
            for (const Engine::Vector3& turn :
                 {Engine::Vector3(from.x, from.y, lane), Engine::Vector3(to.x, from.y, lane)})
                if (!NearOnTable(turn, last, TurnReach) && !NearOnTable(turn, to, TurnReach)) {
                    route.push_back({Kind::Via, {}, turn});
                    last = turn;
                }
        route.push_back(waypoint);
        from = to;
        leaving = aimedFor;
    };
    for (const Stop& stop : stops) {
        if (stop.Paint == nullptr)
            continue;
        const Engine::Vector3 centre = stop.Paint->GetBounds().Center;
        goTo({Kind::Dip, Engine::Ref<Engine::Collider>(stop.Paint), {centre.x, from.y, centre.z}},
             stop.Bucket);
    }
    if (zone != nullptr) {
        const Engine::Bounds bounds = zone->GetBounds();
        // Into the zone along the lane where the zone reaches it: the way in passes no bucket.
        const float z = std::clamp(lane, bounds.Min().z, bounds.Max().z);
        goTo({Kind::Zone, Engine::Ref<Engine::Collider>(zone), {bounds.Center.x, from.y, z}}, buckets.size());
    }
    return route;
}

bool StepOneRoute::Reached(const StepOneWaypoint& waypoint, const Engine::Vector3& handPosition) {
    switch (waypoint.Role) {
    case StepOneWaypoint::Kind::Zone:
        return false;
    case StepOneWaypoint::Kind::Via:
        return NearOnTable(waypoint.Point, handPosition, TurnReach);
    case StepOneWaypoint::Kind::Dip:
        break;
    }
    // A bucket gone from the table is passed; otherwise the hand is over its paint's footprint.
    const Engine::Collider* paint = waypoint.Target.Get();
    if (paint == nullptr)
        return true;
    const Engine::Bounds bounds = paint->GetBounds();
    return handPosition.x >= bounds.Min().x && handPosition.x <= bounds.Max().x &&
           handPosition.z >= bounds.Min().z && handPosition.z <= bounds.Max().z;
}
