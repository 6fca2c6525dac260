/*
 * Turns a decal's brush into marks on paintable objects, either by a distance test around a point
 * or from the physics contacts of a collider on the same object. Both routes end in
 * Paintable::Paint, and the texel counts it returns are summed for the caller. Enabling puts the
 * decal on PaintWorld's list, and PaintWorld then calls PaintContacts in its physics phase.
 */
#include "platform/paint/PaintDecal.hpp"

#include "platform/GameObject.hpp"
#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/paint/PaintWorld.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/PhysicsWorld.hpp"

namespace Engine {

PaintDecal::PaintDecal(Color color, float radius, float softEdge) : _brush{color, radius, softEdge} {}

int PaintDecal::StampAt(const Vector3& worldPoint) {
    int changed = 0;
    Runtime::Current().Service<PaintWorld>().ForEachPaintable([&](Paintable& paintable) {
        if (!paintable.IsActiveAndEnabled())
            return;
        // A coarse test on squared distance to the box; Paint makes the exact one per triangle and
        // texel.
        const Vector3 nearest = paintable.GetWorldBounds().ClosestPoint(worldPoint);
        const Vector3 gap = nearest - worldPoint;
        if (glm::dot(gap, gap) < _brush.Radius * _brush.Radius)
            changed += paintable.Paint(worldPoint, _brush);
    });
    return changed;
}

int PaintDecal::StampAt(Paintable& target, const Vector3& worldPoint) {
    return target.Paint(worldPoint, _brush);
}

int PaintDecal::PaintContacts() {
    if (!IsActiveAndEnabled())
        return 0;
    const Vector3 centre = GetTransform().GetPosition();
    const Collider* volume = GetComponent<Collider>();
    // A disabled collider counts as none, so the decal falls back to stamping around its own
    // position.
    if (volume == nullptr || !volume->IsActiveAndEnabled())
        return StampAt(centre);
    int changed = 0;
    Runtime::Current().Service<PhysicsWorld>().ForEachContact(*volume, [&](Collider& other) {
        Paintable* target = other.GetGameObject().GetComponentInParent<Paintable>();
        if (target != nullptr && target->IsActiveAndEnabled())
            changed += StampAt(*target, other.ClosestPoint(centre));
    });
    return changed;
}

void PaintDecal::OnEnable() {
    Runtime::Current().Service<PaintWorld>().Add(*this);
}

void PaintDecal::OnDisable() {
    LeaveRegistry<PaintWorld>(*this);
}

} // namespace Engine
