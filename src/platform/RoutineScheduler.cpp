#include "platform/RoutineScheduler.hpp"

#include <algorithm>
#include <cassert>

#include "platform/Clock.hpp"
#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/MonoBehaviour.hpp"

namespace Engine {
namespace {
constexpr double TimeTolerance = 1e-7;
}

RoutineScheduler::RoutineScheduler(const Clock& clock) : _clock(clock) {}

RoutineScheduler::~RoutineScheduler() {
    Clear();
}

size_t RoutineScheduler::Add(const MonoBehaviour& owner, Routine::Handle handle, uint64_t parentId) {
    uint64_t id = _nextId++;
    handle.promise().EntryId = id;
    _entries.push_back(
        Entry{id, handle, Ref<MonoBehaviour>(const_cast<MonoBehaviour*>(&owner)), &owner, parentId});
    return _entries.size() - 1;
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
    Compact();
    return {id};
}

bool RoutineScheduler::StartInner(Routine::promise_type& parent, Routine inner) {
    long parentIndex = IndexOf(parent.EntryId);
    if (!inner.IsValid() || parentIndex < 0)
        return true;
    const MonoBehaviour* owner = _entries[static_cast<size_t>(parentIndex)].OwnerAddress;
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

bool RoutineScheduler::IsAlive(const Entry& entry) const {
    MonoBehaviour* owner = entry.Owner.Get();
    if (owner == nullptr || owner->IsGoingAway() || !owner->GetGameObject().IsActiveInHierarchy())
        return false;
    const Routine::promise_type& promise = entry.Handle.promise();
    // A routine whose member object is gone must never resume into it, whoever runs it.
    if (promise.Member.WasSet()) {
        Object* member = promise.Member.Get();
        if (member == nullptr || member->IsMarkedForDestroy())
            return false;
    }
    return true;
}

bool RoutineScheduler::IsReady(const Entry& entry) const {
    const Routine::promise_type& promise = entry.Handle.promise();
    bool laterFrame = _clock.FrameCount() > promise.WaitFrame;
    switch (promise.Wait) {
    case WaitKind::NextFrame:
        return laterFrame;
    // The tolerance absorbs the rounding of summed frame deltas (sixty steps of 1/60 s fall just short of 1).
    case WaitKind::ScaledSeconds:
        return laterFrame && _clock.Time() + TimeTolerance >= promise.WaitUntilTime;
    case WaitKind::RealSeconds:
        return laterFrame && _clock.UnscaledTime() + TimeTolerance >= promise.WaitUntilTime;
    case WaitKind::Until:
        return promise.Predicate();
    case WaitKind::While:
        return !promise.Predicate();
    case WaitKind::Inner:
    case WaitKind::None:
        return false;
    }
    return false;
}

void RoutineScheduler::Step() {
    // Held for the whole pass so a stop requested from a wait condition cannot compact under the loop.
    ++_depth;
    for (size_t i = 0, count = _entries.size(); i < count; ++i) {
        if (_entries[i].Finished || _entries[i].Running > 0)
            continue;
        if (!IsAlive(_entries[i])) {
            Kill(i);
            continue;
        }
        if (IsReady(_entries[i]))
            Resume(i);
    }
    --_depth;
    Compact();
}

void RoutineScheduler::Resume(size_t index) {
    Routine::Handle handle = _entries[index].Handle;
    handle.promise().Wait = WaitKind::None;
    handle.promise().Predicate = nullptr;
    ++_entries[index].Running;
    ++_depth;
    handle.resume();
    --_depth;
    // The list may have grown while the routine ran; indices stay valid because removal waits for Compact.
    Entry& entry = _entries[index];
    --entry.Running;
    if (handle.done())
        Finish(index);
    else if (entry.KillRequested)
        Kill(index);
}

void RoutineScheduler::Finish(size_t index) {
    Entry& entry = _entries[index];
    entry.Handle.destroy();
    entry.Finished = true;
    uint64_t id = entry.Id;
    uint64_t parentId = entry.ParentId;
    if (parentId == 0)
        return;
    long parentIndex = IndexOf(parentId);
    if (parentIndex < 0)
        return;
    Entry& parent = _entries[static_cast<size_t>(parentIndex)];
    // A parent still on the stack (the inner ended inside its start) simply carries on by itself.
    if (parent.Finished || parent.Running > 0 || parent.KillRequested)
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
    if (entry.Running > 0) {
        // Destroying a running coroutine frame is undefined; it ends at its next wait instead.
        entry.KillRequested = true;
        return;
    }
    uint64_t id = entry.Id;
    uint64_t parentId = entry.ParentId;
    entry.Handle.destroy();
    entry.Finished = true;
    // A nested routine is part of its parent: stopping one stops the other.
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].Finished && _entries[i].ParentId == id)
            Kill(i);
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
    Compact();
}

void RoutineScheduler::StopAll(const MonoBehaviour& owner) {
    for (size_t i = 0; i < _entries.size(); ++i)
        if (!_entries[i].Finished && _entries[i].OwnerAddress == &owner)
            Kill(i);
    Compact();
}

bool RoutineScheduler::IsRunning(RoutineHandle handle) const {
    long index = IndexOf(handle.Id);
    return index >= 0 && !_entries[static_cast<size_t>(index)].Finished &&
           !_entries[static_cast<size_t>(index)].KillRequested;
}

int RoutineScheduler::CountOwnedBy(const MonoBehaviour& owner) const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [&](const Entry& entry) {
        return !entry.Finished && !entry.KillRequested && entry.OwnerAddress == &owner;
    }));
}

int RoutineScheduler::Count() const {
    return static_cast<int>(std::count_if(_entries.begin(), _entries.end(), [](const Entry& entry) {
        return !entry.Finished && !entry.KillRequested;
    }));
}

void RoutineScheduler::Compact() {
    if (_depth > 0)
        return;
    _entries.erase(
        std::remove_if(_entries.begin(), _entries.end(), [](const Entry& entry) { return entry.Finished; }),
        _entries.end());
}

void RoutineScheduler::Clear() {
    assert(_depth == 0);
    for (Entry& entry : _entries)
        if (!entry.Finished)
            entry.Handle.destroy();
    _entries.clear();
}

} // namespace Engine
