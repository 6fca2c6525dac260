#include "platform/RoutineScheduler.hpp"

#include <algorithm>
#include <cassert>

#include "platform/Clock.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MonoBehaviour.hpp"

// The routine step's helpers are inlined into it: resuming a waiting routine should cost about as much as
// a behaviour's per-frame call, and a call per helper is a large part of that.
#define PELLO_ROUTINE_HOT __attribute__((always_inline)) inline

namespace Engine {
namespace {
constexpr double TimeTolerance = 1e-7;
}

RoutineScheduler::RoutineScheduler(const Clock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

size_t RoutineScheduler::Add(MonoBehaviour& owner, Routine::Handle handle, uint64_t parentId) {
    uint64_t id = _nextId++;
    Routine::promise_type& promise = handle.promise();
    promise.EntryId = id;
    Entry entry{id, handle, &owner, parentId};
    entry.ForeignMember = promise.Member.WasSet() && promise.Member.Get() != &owner;
    _entries.push_back(entry);
    ++owner._routineCount;
    return _entries.size() - 1;
}

void RoutineScheduler::MarkFinished(Entry& entry) {
    entry.Handle.destroy();
    entry.Finished = true;
    --entry.Owner->_routineCount;
    ++_finishedCount;
}

RoutineHandle RoutineScheduler::Start(MonoBehaviour& owner, Routine routine) {
    if (!routine.IsValid())
        return {};
    if (!owner.GetGameObject().IsActiveInHierarchy()) {
        Log::Error("Routine couldn't be started because the object '" + owner.GetGameObject().GetName() +
                   "' is inactive.");
        return {};
    }
    size_t index = Add(owner, routine.Release(), 0);
    uint64_t id = _entries[index].Id;
    Resume(index);
    return {id};
}

bool RoutineScheduler::StartInner(Routine::promise_type& parent, Routine inner) {
    long parentIndex = IndexOf(parent.EntryId);
    if (!inner.IsValid() || parentIndex < 0)
        return true;
    MonoBehaviour* owner = _entries[static_cast<size_t>(parentIndex)].Owner;
    size_t index = Add(*owner, inner.Release(), parent.EntryId);
    parent.InnerId = _entries[index].Id;
    Resume(index);
    long after = IndexOf(parent.InnerId);
    return after < 0 || _entries[static_cast<size_t>(after)].Finished;
}

long RoutineScheduler::IndexOf(uint64_t id) const {
    auto it = std::lower_bound(_entries.begin(), _entries.end(), id,
                               [](const Entry& entry, uint64_t value) { return entry.Id < value; });
    return it != _entries.end() && it->Id == id ? static_cast<long>(it - _entries.begin()) : -1;
}

PELLO_ROUTINE_HOT bool RoutineScheduler::IsAlive(const Entry& entry) const {
    // Every way an owner can go (marked for destroy, deactivated, torn down) stops its routines at once,
    // so an entry that is still waiting always has a live, active owner. Checked in every test build.
    assert(!entry.Owner->IsGoingAway() && entry.Owner->GetGameObject().IsActiveInHierarchy() &&
           "a waiting routine outlived its owner");
    if (!entry.ForeignMember)
        return true;
    // A routine whose member object is gone must never resume into it, whoever runs it.
    Object* member = entry.Handle.promise().Member.Get();
    if (member == nullptr || member->IsMarkedForDestroy())
        return false;
    auto* component = dynamic_cast<Component*>(member);
    return component == nullptr || !component->IsGoingAway();
}

PELLO_ROUTINE_HOT bool RoutineScheduler::IsTimeUp(const Routine::promise_type& promise) const {
    if (promise.WaitFrame >= _frame)
        return false;
    // The tolerance absorbs the rounding of summed frame deltas (sixty steps of 1/60 s fall just short of 1).
    switch (promise.Wait) {
    case WaitKind::NextFrame:
        return true;
    case WaitKind::ScaledSeconds:
        return _time + TimeTolerance >= promise.WaitUntilTime;
    case WaitKind::RealSeconds:
        return _unscaledTime + TimeTolerance >= promise.WaitUntilTime;
    default:
        return false;
    }
}

void RoutineScheduler::Step() {
    // Held for the whole pass so a stop requested from a wait condition cannot compact under the loop.
    ++_depth;
    _frame = _clock.FrameCount();
    _time = _clock.Time();
    _unscaledTime = _clock.UnscaledTime();
    for (size_t i = 0, count = _entries.size(); i < count; ++i) {
        Entry& entry = _entries[i];
        if (entry.Finished || entry.Running)
            continue;
        Routine::Handle handle = entry.Handle;
        Routine::promise_type& promise = handle.promise();
        WaitKind wait = promise.Wait;
        // Timed waits are tested first because that is cheap; a condition may read its owner, so it is
        // only asked while the owner is alive. Either way an ended owner's routine never resumes.
        bool conditional = wait == WaitKind::Until || wait == WaitKind::While;
        if (conditional) {
            if (!IsAlive(entry)) {
                Kill(i);
                continue;
            }
            if (promise.Predicate() != (wait == WaitKind::Until))
                continue;
            promise.Predicate = nullptr;
        } else {
            if (!IsTimeUp(promise))
                continue;
            if (!IsAlive(entry)) {
                Kill(i);
                continue;
            }
        }
        // The step's own resume: the pass already holds the depth and knows the frame.
        promise.Wait = WaitKind::None;
        promise.ResumeFrame = _frame;
        entry.Running = true;
        handle.resume();
        // The list may have grown while the routine ran; indices stay valid because removal waits for
        // Compact.
        Entry& after = _entries[i];
        after.Running = false;
        if (handle.done())
            Finish(i);
        else if (after.KillRequested)
            Kill(i);
    }
    --_depth;
    Compact();
}

PELLO_ROUTINE_HOT void RoutineScheduler::Resume(size_t index) {
    Routine::Handle handle = _entries[index].Handle;
    Routine::promise_type& promise = handle.promise();
    if (promise.Wait == WaitKind::Until || promise.Wait == WaitKind::While)
        promise.Predicate = nullptr;
    promise.Wait = WaitKind::None;
    promise.ResumeFrame = _clock.FrameCount();
    _entries[index].Running = true;
    ++_depth;
    handle.resume();
    --_depth;
    // The list may have grown while the routine ran; indices stay valid because removal waits for Compact.
    Entry& entry = _entries[index];
    entry.Running = false;
    if (handle.done())
        Finish(index);
    else if (entry.KillRequested)
        Kill(index);
}

void RoutineScheduler::Finish(size_t index) {
    Entry& entry = _entries[index];
    MarkFinished(entry);
    uint64_t id = entry.Id;
    uint64_t parentId = entry.ParentId;
    if (parentId == 0)
        return;
    long parentIndex = IndexOf(parentId);
    if (parentIndex < 0)
        return;
    Entry& parent = _entries[static_cast<size_t>(parentIndex)];
    // A parent still on the stack (the inner ended inside its start) simply carries on by itself.
    if (parent.Finished || parent.Running || parent.KillRequested)
        return;
    const Routine::promise_type& promise = parent.Handle.promise();
    if (promise.Wait == WaitKind::Inner && promise.InnerId == id) {
        if (IsAlive(parent))
            Resume(static_cast<size_t>(parentIndex));
        else
            Kill(static_cast<size_t>(parentIndex));
    }
}

void RoutineScheduler::Kill(size_t index) {
    Entry& entry = _entries[index];
    if (entry.Finished)
        return;
    if (entry.Running) {
        // Destroying a running coroutine frame is undefined; it ends at its next wait instead.
        entry.KillRequested = true;
        return;
    }
    uint64_t parentId = entry.ParentId;
    // A routine waits on at most one nested routine, the one it awaits.
    const Routine::promise_type& promise = entry.Handle.promise();
    uint64_t innerId = promise.Wait == WaitKind::Inner ? promise.InnerId : 0;
    MarkFinished(entry);
    // A nested routine is part of its parent: stopping one stops the other.
    if (innerId != 0) {
        long innerIndex = IndexOf(innerId);
        if (innerIndex >= 0)
            Kill(static_cast<size_t>(innerIndex));
    }
    if (parentId != 0) {
        long parentIndex = IndexOf(parentId);
        if (parentIndex >= 0)
            Kill(static_cast<size_t>(parentIndex));
    }
}

void RoutineScheduler::Stop(RoutineHandle handle) {
    long index = IndexOf(handle.Id);
    if (index >= 0)
        Kill(static_cast<size_t>(index));
}

void RoutineScheduler::StopAll(const MonoBehaviour& owner) {
    // Ended entries stay in the list until the next routine step compacts it, so stopping many owners
    // (a scene unload) costs one pass each, and nothing for owners without routines.
    for (size_t i = 0; i < _entries.size() && owner._routineCount > 0; ++i)
        if (!_entries[i].Finished && _entries[i].Owner == &owner)
            Kill(i);
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    long index = IndexOf(handle.Id);
    return index >= 0 && !_entries[static_cast<size_t>(index)].Finished &&
           !_entries[static_cast<size_t>(index)].KillRequested;
}

int RoutineScheduler::CountOwnedBy(const MonoBehaviour& owner) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return !entry.Finished && !entry.KillRequested && entry.Owner == &owner;
    }));
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) {
        return !entry.Finished && !entry.KillRequested;
    }));
}

void RoutineScheduler::Compact() {
    if (_depth > 0 || _finishedCount == 0)
        return;
    _finishedCount = 0;
    _entries.erase(
        std::remove_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return entry.Finished; }),
        _entries.end());
}

void RoutineScheduler::Clear() {
    assert(_depth == 0);
    for (Entry& entry : _entries)
        if (!entry.Finished)
            MarkFinished(entry);
    _entries.clear();
    _finishedCount = 0;
}

} // namespace Engine
