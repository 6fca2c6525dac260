// A scripted behaviour: per-frame steps, application notices, physics notices and timed routines.
#pragma once

#include <cstdint>

#include "platform/Behaviour.hpp"
#include "platform/Routine.hpp"

namespace Engine {

class Collider;
struct Collision;

class MonoBehaviour : public Behaviour {
public:
    // Runs the routine at once up to its first wait, then keeps it with this behaviour. Starting on an
    // object that is inactive in the hierarchy logs an error and returns an invalid handle.
    RoutineHandle StartRoutine(Routine routine);
    void StopRoutine(RoutineHandle handle);
    void StopAllRoutines();
    int RunningRoutineCount() const;

    virtual void Start() {}
    virtual void FixedUpdate() {}
    virtual void Update() {}
    virtual void LateUpdate() {}

    virtual void OnApplicationPause(bool paused) { (void)paused; }
    virtual void OnApplicationFocus(bool focused) { (void)focused; }
    virtual void OnApplicationQuit() {}

    virtual void OnTriggerEnter(Collider& other) { (void)other; }
    virtual void OnTriggerExit(Collider& other) { (void)other; }
    virtual void OnCollisionEnter(const Collision& collision) { (void)collision; }
    virtual void OnCollisionExit(const Collision& collision) { (void)collision; }

    bool HasStarted() const { return _started; }

protected:
    MonoBehaviour() = default;
    MonoBehaviour(const MonoBehaviour& other) : Behaviour(other) {}

private:
    friend class Runtime;
    friend class RoutineScheduler;
    bool _started = false;
    // Routines this behaviour owns that have not ended.
    int32_t _routineCount = 0;
    bool _pendingStart = false;
    // Position in the runtime's update list, or -1.
    int32_t _updateIndex = -1;
};

} // namespace Engine
