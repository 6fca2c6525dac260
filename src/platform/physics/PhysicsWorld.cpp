/*
 * Advances rigid bodies by the clock's fixed step in the runtime's physics phase, pushes
 * overlapping solids apart, and tells behaviours when contacts and trigger overlaps begin and end.
 * A step integrates the bodies, gathers the live colliders with their bodies, tests them in pairs
 * and compares the result with the pairs kept from the step before; the differences go out as
 * exits, then enters. Within a step, handlers run only after that comparison. They may remove
 * colliders, so pairs hold Refs that are checked again before use, and a pair's Announced flag
 * keeps exits matched to enters.
 */
#include "platform/physics/PhysicsWorld.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/Collision.hpp"
#include "platform/physics/Rigidbody.hpp"

namespace Engine {
namespace {

// A factor per world axis, 0 where frozen and 1 where free, so multiplying a vector by it drops
// the frozen parts. Freezing Y alone gives (1, 0, 1).
Vector3 FreePositionAxes(RigidbodyConstraints constraints) {
    return {HasConstraint(constraints, RigidbodyConstraints::FreezePositionX) ? 0.0f : 1.0f,
            HasConstraint(constraints, RigidbodyConstraints::FreezePositionY) ? 0.0f : 1.0f,
            HasConstraint(constraints, RigidbodyConstraints::FreezePositionZ) ? 0.0f : 1.0f};
}

Vector3 FreeRotationAxes(RigidbodyConstraints constraints) {
    return {HasConstraint(constraints, RigidbodyConstraints::FreezeRotationX) ? 0.0f : 1.0f,
            HasConstraint(constraints, RigidbodyConstraints::FreezeRotationY) ? 0.0f : 1.0f,
            HasConstraint(constraints, RigidbodyConstraints::FreezeRotationZ) ? 0.0f : 1.0f};
}

// A null body stands for a static collider, so static and kinematic both count as immovable here.
bool IsDynamic(const Rigidbody* body) {
    return body != nullptr && !body->IsKinematic;
}

// Drops absent refs along with the item, so the list sheds dead entries whenever something is
// removed.
template <class T> void Forget(std::vector<Ref<T>>& list, const T& item) {
    list.erase(std::remove_if(list.begin(), list.end(),
                              [&](const Ref<T>& ref) { return ref.IsAbsent() || ref.Get() == &item; }),
               list.end());
}

// The behaviours that hear about one side of a pair: those on the collider's object and, when the
// collider belongs to a body further up, those on the body's object.
void CollectReceivers(Collider& side, std::vector<Ref<MonoBehaviour>>& receivers) {
    // Gathered as Refs before any notice goes out, because a handler may add or remove components
    // while the list is being walked.
    auto add = [&](MonoBehaviour& behaviour) { receivers.emplace_back(behaviour); };
    side.GetGameObject().ForEachComponent<MonoBehaviour>(add);
    Rigidbody* body = side.GetAttachedRigidbody();
    // Without the object check, a body on the collider's own object would have its behaviours
    // listed, and so notified, twice.
    if (body != nullptr && &body->GetGameObject() != &side.GetGameObject())
        body->GetGameObject().ForEachComponent<MonoBehaviour>(add);
}

} // namespace

// Keeps a reference to the runtime and registers with it, so the runtime must outlive this world;
// the destructor takes the registration back.
PhysicsWorld::PhysicsWorld(Runtime& runtime) : _runtime(runtime) {
    _runtime.AddSystem(FramePhase::Physics, *this);
}

PhysicsWorld::~PhysicsWorld() {
    _runtime.RemoveSystem(FramePhase::Physics, *this);
}

// Adding a body again does nothing; a second entry would integrate it twice in one step.
void PhysicsWorld::AddBody(Rigidbody& body) {
    if (std::find(_bodies.begin(), _bodies.end(), Ref<Rigidbody>(body)) == _bodies.end())
        _bodies.emplace_back(body);
}

void PhysicsWorld::RemoveBody(Rigidbody& body) {
    Forget(_bodies, body);
}

void PhysicsWorld::AddCollider(Collider& collider) {
    if (std::find(_colliders.begin(), _colliders.end(), Ref<Collider>(collider)) == _colliders.end())
        _colliders.emplace_back(collider);
}

// Ends the collider's pairs at once instead of at the next step, while the collider can still be
// handed to the handlers. A pair whose enter was never sent disappears without an exit.
void PhysicsWorld::RemoveCollider(Collider& collider) {
    Forget(_colliders, collider);
    std::vector<Pair> ended;
    for (auto it = _pairs.begin(); it != _pairs.end();) {
        if (it->First.Get() == &collider || it->Second.Get() == &collider) {
            if (it->Announced)
                ended.push_back(*it);
            it = _pairs.erase(it);
        } else {
            ++it;
        }
    }
    // Sent from a local copy once _pairs is settled: a handler may remove another collider and
    // re-enter this method, which would invalidate an iterator into _pairs.
    for (const Pair& pair : ended)
        Deliver(pair, Notice::Exit);
}

void PhysicsWorld::RunPhase(FramePhase phase) {
    if (phase == FramePhase::Physics)
        Simulate(static_cast<float>(_runtime.GetClock().FixedDeltaTime()));
}

std::vector<Collider*> PhysicsWorld::GetContacts(const Collider& collider) const {
    std::vector<Collider*> found;
    ForEachContact(collider, [&](Collider& other) { found.push_back(&other); });
    return found;
}

// Appends to contacts without clearing it. The collider may be on either side of a pair, so both
// are checked, and a partner that no longer exists is left out.
void PhysicsWorld::CollectContacts(const Collider& collider, std::vector<Ref<Collider>>& contacts) const {
    for (const Pair& pair : _pairs) {
        if (pair.First.Get() == &collider && pair.Second)
            contacts.push_back(pair.Second);
        else if (pair.Second.Get() == &collider && pair.First)
            contacts.push_back(pair.First);
    }
}

void PhysicsWorld::Integrate(Rigidbody& body, float step) {
    Transform& transform = body.GetTransform();
    // Requested moves are applied before the kinematic test, so they work for both kinds of body,
    // and are cleared so that each takes effect once.
    if (body._pendingPosition) {
        transform.SetPosition(*body._pendingPosition);
        body._pendingPosition.reset();
    }
    if (body._pendingRotation) {
        transform.SetRotation(*body._pendingRotation);
        body._pendingRotation.reset();
    }
    if (body.IsKinematic)
        return;
    if (body.UseGravity)
        body.Velocity += Gravity * step;
    // Drag takes a fraction of the velocity per step: drag 0.5 with a step of 0.02 keeps 0.99 of
    // it. The clamp at zero matters when drag times step exceeds 1, where the factor would turn
    // negative and reverse the motion.
    body.Velocity *= std::fmax(0.0f, 1.0f - body.Drag * step);
    body.AngularVelocity *= std::fmax(0.0f, 1.0f - body.AngularDrag * step);
    // Applied after gravity, so a frozen axis never builds up speed.
    body.Velocity *= FreePositionAxes(body.Constraints);
    body.AngularVelocity *= FreeRotationAxes(body.Constraints);
    // Position uses the velocity just updated. A body at rest skips the write and leaves its
    // transform untouched.
    if (body.Velocity != Vector3(0, 0, 0))
        transform.SetPosition(transform.GetPosition() + body.Velocity * step);
    if (body.AngularVelocity != Vector3(0, 0, 0)) {
        Quaternion rotation = transform.GetRotation();
        Quaternion spin(0, body.AngularVelocity.x, body.AngularVelocity.y, body.AngularVelocity.z);
        // First-order step of the rotation: q + (step / 2) * spin * q, where spin is the angular
        // velocity as a quaternion with zero w. Spin stands on the left, so the velocity is about
        // world axes. The sum is slightly longer than a unit quaternion, hence the normalize.
        transform.SetRotation(glm::normalize(rotation + (spin * rotation) * (0.5f * step)));
    }
}

void PhysicsWorld::Simulate(float stepSeconds) {
    // The loop walks a copy, so a change to _bodies while transforms are being moved cannot
    // invalidate it.
    _bodySnapshot.assign(_bodies.begin(), _bodies.end());
    for (const Ref<Rigidbody>& ref : _bodySnapshot) {
        Rigidbody* body = ref.Get();
        if (body != nullptr && !body->IsGoingAway() && body->IsActiveAndEnabled())
            Integrate(*body, stepSeconds);
    }
    GatherParticipants();
    FindPairs();

    _exits.clear();
    for (const Pair& old : _pairs) {
        auto now =
            std::find_if(_found.begin(), _found.end(), [&](const Pair& pair) { return SamePair(pair, old); });
        // A pair that persists carries its flag over and so is not announced again. An old pair
        // that is missing now gets an exit only if its enter was sent.
        if (now != _found.end())
            now->Announced = old.Announced;
        else if (old.Announced)
            _exits.push_back(old);
    }
    // _pairs is replaced before any notice, so a handler that asks for contacts sees this step's
    // result and RemoveCollider works on the current list.
    _pairs = _found;
    _enters.clear();
    for (const Pair& now : _pairs)
        if (!now.Announced)
            _enters.push_back(now);
    // Leaving one zone and entering the next in the same step reads as leave, then enter.
    for (const Pair& pair : _exits)
        Deliver(pair, Notice::Exit);
    for (const Pair& pair : _enters) {
        // A handler may have ended this pair (a collider went away) before its turn came.
        auto current =
            std::find_if(_pairs.begin(), _pairs.end(), [&](const Pair& now) { return SamePair(now, pair); });
        if (current == _pairs.end() || current->Announced)
            continue;
        // Set before delivery, so that a handler removing one of the colliders during its own
        // enter still causes the matching exit. The iterator must not be used after Deliver, which
        // may erase from _pairs.
        current->Announced = true;
        Deliver(pair, Notice::Enter);
    }
}

// Order does not matter, since the two colliders may swap places between steps. The trigger flag
// does: switching IsTrigger during an overlap ends one pair and begins another.
bool PhysicsWorld::SamePair(const Pair& a, const Pair& b) {
    return a.Trigger == b.Trigger &&
           ((a.First == b.First && a.Second == b.Second) || (a.First == b.Second && a.Second == b.First));
}

// The attached body is looked up among the registered live bodies by object, rather than by asking each
// object up the hierarchy for its components: that costs a type check per component per collider per step.
void PhysicsWorld::GatherParticipants() {
    _liveBodies.clear();
    for (const Ref<Rigidbody>& ref : _bodies) {
        Rigidbody* body = ref.Get();
        if (body != nullptr && !body->IsGoingAway() && body->IsActiveAndEnabled())
            _liveBodies.push_back({&body->GetGameObject(), body});
    }
    // Climbs from the collider's object to the root and tests each level against the live bodies,
    // so the nearest body wins; nullptr means a static collider.
    auto bodyOf = [this](const GameObject& start) -> Rigidbody* {
        for (const GameObject* object = &start; object != nullptr; object = object->GetParent())
            for (const LiveBody& live : _liveBodies)
                if (live.Object == object)
                    return live.Body;
        return nullptr;
    };
    // Participants hold plain pointers and are rebuilt each step, before pairs are sought and
    // before the step's handlers run.
    _participants.clear();
    for (const Ref<Collider>& ref : _colliders) {
        Collider* collider = ref.Get();
        if (collider != nullptr && !collider->IsGoingAway() && collider->IsActiveAndEnabled())
            _participants.push_back({collider, bodyOf(collider->GetGameObject())});
    }
}

void PhysicsWorld::FindPairs() {
    _found.clear();
    // Solids first, so that trigger overlaps are judged where the pushes left the bodies.
    for (bool triggers : {false, true}) {
        for (size_t i = 0; i < _participants.size(); ++i) {
            // Starting at i + 1 meets each pair once and never a collider with itself: 4 colliders
            // give 6 pairs. The filter below puts a pair in just one of the two passes, and one
            // trigger is enough to make it a trigger pair.
            for (size_t j = i + 1; j < _participants.size(); ++j) {
                Participant& first = _participants[i];
                Participant& second = _participants[j];
                if ((first.Shape->IsTrigger || second.Shape->IsTrigger) == triggers)
                    TestPair(first, second, triggers);
            }
        }
    }
}

void PhysicsWorld::TestPair(Participant& first, Participant& second, bool trigger) {
    if (&first.Shape->GetGameObject() == &second.Shape->GetGameObject())
        return;
    // Two static colliders, or two parts of one body, never form a pair.
    if ((first.Body == nullptr && second.Body == nullptr) || first.Body == second.Body)
        return;
    // Solids need a dynamic body on at least one side, as nothing else can be pushed. Triggers
    // skip this test, so a kinematic body still sets them off.
    if (!trigger && !IsDynamic(first.Body) && !IsDynamic(second.Body))
        return;
    // Solids stay paired while within ContactOffset of each other. Resolve leaves them just
    // touching, and without this margin a resting body could flicker between exit and enter.
    float tolerance = trigger ? 0.0f : ContactOffset;
    // Shapes are taken afresh: an earlier push in this step may have moved either body.
    ColliderShape firstShape = first.Shape->GetWorldShape();
    ColliderShape secondShape = second.Shape->GetWorldShape();
    Bounds near = ShapeBounds(firstShape);
    // The cheap box test must allow the same gap as FindContact, or near misses within the
    // tolerance would be discarded here.
    near.Extents += Vector3(tolerance);
    if (!near.Intersects(ShapeBounds(secondShape)))
        return;
    Contact contact;
    if (!FindContact(firstShape, secondShape, tolerance, contact) || (trigger && contact.Depth <= 0))
        return;
    // Read before Resolve, which removes the approaching part, so that receivers learn the speed
    // at impact.
    Vector3 firstVelocity = first.Body != nullptr ? first.Body->Velocity : Vector3(0);
    Vector3 secondVelocity = second.Body != nullptr ? second.Body->Velocity : Vector3(0);
    if (!trigger && contact.Depth > 0)
        Resolve(first, second, contact);
    _found.push_back({first.Shape, second.Shape, trigger, false, contact, firstVelocity - secondVelocity});
}

void PhysicsWorld::Resolve(Participant& first, Participant& second, const Contact& contact) {
    bool firstMoves = IsDynamic(first.Body), secondMoves = IsDynamic(second.Body);
    // Two dynamic bodies share the way out, the lighter one moving further; a dynamic body against
    // anything else takes all of it.
    float firstShare = firstMoves ? 1.0f : 0.0f;
    // Shares are crosswise by mass: with masses 1 and 3 the first takes 3 / 4, so an overlap of
    // 0.4 moves it 0.3 and the other 0.1. The floor on mass avoids 0 / 0 when both are zero.
    if (firstMoves && secondMoves) {
        float firstMass = std::fmax(first.Body->Mass, 1e-6f),
              secondMass = std::fmax(second.Body->Mass, 1e-6f);
        firstShare = secondMass / (firstMass + secondMass);
    }
    float secondShare = secondMoves ? 1.0f - firstShare : 0.0f;
    auto push = [&](Rigidbody& body, const Vector3& normal, float distance) {
        Vector3 free = FreePositionAxes(body.Constraints);
        Transform& transform = body.GetTransform();
        transform.SetPosition(transform.GetPosition() + normal * distance * free);
        // The normal points out of the other shape, so a negative value means moving into it. Only
        // that part is removed: velocity (2, -5, 0) on a floor with normal (0, 1, 0) becomes (2,
        // 0, 0), sliding on without a bounce.
        float into = glm::dot(body.Velocity, normal);
        if (into < 0)
            body.Velocity -= normal * into * free;
    };
    if (firstMoves)
        push(*first.Body, contact.Normal, contact.Depth * firstShare);
    if (secondMoves)
        push(*second.Body, -contact.Normal, contact.Depth * secondShare);
}

void PhysicsWorld::Deliver(const Pair& pair, Notice notice) {
    if (!pair.First || !pair.Second)
        return;
    // A notice may end other pairs, whose exits are delivered inside this one with a buffer of their own.
    std::vector<Ref<MonoBehaviour>> receivers = std::move(_spareReceivers);
    bool otherGone = false;
    for (int side = 0; side < 2 && !otherGone; ++side) {
        Ref<Collider> self = side == 0 ? pair.First : pair.Second;
        Ref<Collider> other = side == 0 ? pair.Second : pair.First;
        // Checked again for the second side, because the first side's handlers may have destroyed
        // either collider.
        if (!self || !other)
            break;
        receivers.clear();
        CollectReceivers(*self, receivers);
        Collision collision;
        if (!pair.Trigger) {
            collision.Collider = other.Get();
            collision.Rigidbody = other->GetAttachedRigidbody();
            collision.Point = pair.Touch.Point;
            // Touch.Normal moves the first shape out of the second, so it already points toward a
            // receiver on the first side; the second side needs it, and the relative velocity,
            // reversed.
            collision.Normal = side == 0 ? pair.Touch.Normal : -pair.Touch.Normal;
            collision.RelativeVelocity = side == 0 ? pair.RelativeVelocity : -pair.RelativeVelocity;
        }
        for (const Ref<MonoBehaviour>& ref : receivers) {
            MonoBehaviour* receiver = ref.Get();
            Collider* otherCollider = other.Get();
            // Tested before every call, since the previous handler may have destroyed the other
            // collider, which collision still points to. That ends delivery for both sides.
            if (otherCollider == nullptr) {
                otherGone = true;
                break;
            }
            if (receiver == nullptr || receiver->IsGoingAway() || !receiver->IsActiveAndEnabled())
                continue;
            if (pair.Trigger && notice == Notice::Enter)
                receiver->OnTriggerEnter(*otherCollider);
            else if (pair.Trigger)
                receiver->OnTriggerExit(*otherCollider);
            else if (notice == Notice::Enter)
                receiver->OnCollisionEnter(collision);
            else
                receiver->OnCollisionExit(collision);
        }
    }
    // Cleared and handed back so that later notices can reuse the storage.
    receivers.clear();
    _spareReceivers = std::move(receivers);
}

} // namespace Engine
