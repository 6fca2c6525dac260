// Keeps the running routines, resumes them once per frame in the order they started, and ends them when
// their owner (or the object they are a member of) goes away.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Ref.hpp"
#include "platform/Routine.hpp"

namespace Engine {

class Clock;
class MonoBehaviour;

class RoutineScheduler {
public:
    explicit RoutineScheduler(const Clock& clock);
    ~RoutineScheduler();
    RoutineScheduler(const RoutineScheduler&) = delete;
    RoutineScheduler& operator=(const RoutineScheduler&) = delete;

    RoutineHandle Start(MonoBehaviour& owner, Routine routine);
    void Stop(RoutineHandle handle);
    void StopAll(const MonoBehaviour& owner);
    bool IsRunning(RoutineHandle handle) const;
    int CountOwnedBy(const MonoBehaviour& owner) const;
    int Count() const;

    // The frame's routine step.
    void Step();
    // Destroys every routine at once; used when the runtime shuts down.
    void Clear();

    // Used by the nested-routine awaiter: starts inner as a child of parent; true when it already ended.
    bool StartInner(Routine::promise_type& parent, Routine inner);

private:
    // The owner is held by address: every way an owner can go (destroy mark, deactivation, teardown) stops
    // its routines first, so a live entry always has a live owner.
    struct Entry {
        uint64_t Id;
        Routine::Handle Handle;
        MonoBehaviour* Owner;
        uint64_t ParentId;
        // Being resumed right now (an entry is never resumed twice at once).
        bool Running = false;
        bool Finished = false;
        bool KillRequested = false;
        // The routine is a member of another object than its owner, which must be checked each frame.
        bool ForeignMember = false;
    };

    size_t Add(MonoBehaviour& owner, Routine::Handle handle, uint64_t parentId);
    void MarkFinished(Entry& entry);
    long IndexOf(uint64_t id) const;
    bool IsAlive(const Entry& entry) const;
    bool IsTimeUp(const Routine::promise_type& promise) const;
    void Resume(size_t index);
    void Finish(size_t index);
    void Kill(size_t index);
    void Compact();

    const Clock& _clock;
    std::vector<Entry> _entries;
    uint64_t _nextId = 1;
    int _depth = 0;
    size_t _finishedCount = 0;
    // The clock as the current routine step read it.
    uint64_t _frame = 0;
    double _time = 0;
    double _unscaledTime = 0;
};

} // namespace Engine
