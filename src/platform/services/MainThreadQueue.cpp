/*
 * Passes work through a list guarded by one mutex. Drain takes the whole list in one swap and runs
 * it without holding the lock, so work may itself call Post or Cancel without deadlocking. Cancel
 * removes waiting items and, while a drain is under way, also marks the owner so that its items
 * already taken are skipped.
 */
#include "platform/services/MainThreadQueue.hpp"

#include <algorithm>
#include <cassert>

namespace Engine::Sdk {

MainThreadQueue::MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> work, const void* owner) {
    if (!work)
        return;
    {
        std::lock_guard lock(_mutex);
        _pending.push_back({std::move(work), owner});
        // Empty work never gets this far, so WaitForPosted counts real items only.
        ++_postedCount;
    }
    _posted.notify_all();
}

int MainThreadQueue::Drain() {
    assert(IsMainThread() && "the main-thread queue is drained on the main thread only");
    std::vector<Item> ready;
    {
        std::lock_guard lock(_mutex);
        ready.swap(_pending);
        _draining = true;
    }
    for (size_t i = 0; i < ready.size(); ++i) {
        // Work run earlier in this drain may have ended an owner whose later items are still here.
        if (ready[i].Owner != nullptr && IsCancelled(ready[i].Owner))
            continue;
        ready[i].Work();
    }
    {
        std::lock_guard lock(_mutex);
        _draining = false;
        _cancelled.clear();
    }
    return static_cast<int>(ready.size());
}

void MainThreadQueue::Cancel(const void* owner) {
    std::lock_guard lock(_mutex);
    std::erase_if(_pending, [owner](const Item& item) { return item.Owner == owner; });
    if (_draining)
        _cancelled.push_back(owner);
}

bool MainThreadQueue::IsCancelled(const void* owner) {
    std::lock_guard lock(_mutex);
    return std::find(_cancelled.begin(), _cancelled.end(), owner) != _cancelled.end();
}

void MainThreadQueue::WaitForPosted(int count) {
    std::unique_lock lock(_mutex);
    // The count never goes down, so items already drained or cancelled still satisfy the wait.
    _posted.wait(lock, [&] { return _postedCount >= count; });
}

} // namespace Engine::Sdk
