// The physics step: moves the bodies, pushes dynamic bodies out of solid colliders, tracks which pairs
// of colliders touch and sends the enter and exit notices. Deterministic: everything runs in the order
// bodies and colliders were enabled.
//
// Pairs: two colliders of different objects and different bodies, at least one of them on a body. A
// pair with a trigger overlaps when the solids intersect; a solid pair touches when they are within
// ContactOffset, and at least one side must be a dynamic (not kinematic) body.
//
// Notices go to the enabled behaviours of both objects (and of the object of a collider's body), never to
// one that is going away. Every enter is matched by exactly one exit. A collider that is disabled,
// deactivated or destroyed while it touches others ends its pairs at once: each side that is not going
// away gets its exit notice while the departing collider still exists, so counts kept by enter and exit
// (the hand's damping in paint) come back down. When a whole scene is unloaded its objects may still hear
// such exits from neighbours torn down before them.
#pragma once

#include <utility>
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Runtime.hpp"
#include "platform/physics/ColliderShape.hpp"

namespace Engine {

class Collider;
class GameObject;
class MonoBehaviour;
class Rigidbody;

class PhysicsWorld final : public RuntimeService, public IFrameSystem {
public:
    explicit PhysicsWorld(Runtime& runtime);
    ~PhysicsWorld() override;

    // One step of the given length in seconds; the frame loop calls it once per fixed step.
    void Simulate(float stepSeconds);
    // The colliders that overlap or touch this one now, as of the last step.
    std::vector<Collider*> GetContacts(const Collider& collider) const;
    // The same colliders visited in place (decals ask every step). The visit may change the physics
    // world; it sees the contacts as they were when the loop began, less those that have gone since.
    template <class Visit> void ForEachContact(const Collider& collider, Visit&& visit) const {
        std::vector<Ref<Collider>> contacts = std::move(_spareContacts);
        CollectContacts(collider, contacts);
        for (const Ref<Collider>& contact : contacts)
            if (Collider* other = contact.Get())
                visit(*other);
        contacts.clear();
        _spareContacts = std::move(contacts);
    }

    // World units per second squared.
    Vector3 Gravity{0, -9.81f, 0};
    // World units within which solid colliders count as touching, so a resting body does not flicker
    // between enter and exit.
    float ContactOffset = 0.01f;

    void AddBody(Rigidbody& body);
    void RemoveBody(Rigidbody& body);
    void AddCollider(Collider& collider);
    void RemoveCollider(Collider& collider);
    void RunPhase(FramePhase phase) override;

private:
    struct Pair {
        Ref<Collider> First;
        Ref<Collider> Second;
        bool Trigger = false;
        // The enter notice went out, so the pair owes an exit when it ends.
        bool Announced = false;
        Contact Touch;
        Vector3 RelativeVelocity{0, 0, 0};
    };
    struct Participant {
        Collider* Shape;
        Rigidbody* Body;
    };
    struct LiveBody {
        const GameObject* Object;
        Rigidbody* Body;
    };
    enum class Notice { Enter, Exit };

    void Integrate(Rigidbody& body, float step);
    void GatherParticipants();
    void FindPairs();
    void TestPair(Participant& first, Participant& second, bool trigger);
    void Resolve(Participant& first, Participant& second, const Contact& contact);
    void Deliver(const Pair& pair, Notice notice);
    void CollectContacts(const Collider& collider, std::vector<Ref<Collider>>& contacts) const;
    static bool SamePair(const Pair& a, const Pair& b);

    Runtime& _runtime;
    std::vector<Ref<Rigidbody>> _bodies;
    std::vector<Ref<Collider>> _colliders;
    std::vector<Pair> _pairs;
    // Reused by every step, so a steady step allocates nothing.
    std::vector<Ref<Rigidbody>> _bodySnapshot;
    std::vector<Participant> _participants;
    std::vector<LiveBody> _liveBodies;
    std::vector<Pair> _found;
    std::vector<Pair> _exits;
    std::vector<Pair> _enters;
    // Spare buffers of the last contact loop and notice, taken by the next one (a nested one makes its
    // own).
    mutable std::vector<Ref<Collider>> _spareContacts;
    std::vector<Ref<MonoBehaviour>> _spareReceivers;
};

} // namespace Engine
