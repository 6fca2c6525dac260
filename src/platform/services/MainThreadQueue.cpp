#include "platform/services/MainThreadQueue.hpp"

#include <cassert>

namespace Engine::Sdk {

MainThreadQueue::MainThreadQueue() : _mainThread(std::this_thread::get_id()) {}

void MainThreadQueue::Post(std::function<void()> work) {
    if (!work)
        return;
    {
        std::lock_guard lock(_mutex);
        _pending.push_back(std::move(work));
        ++_postedCount;
    }
    _posted.notify_all();
}

int MainThreadQueue::Drain() {
    assert(IsMainThread() && "the main-thread queue is drained on the main thread only");
    std::vector<std::function<void()>> ready;
    {
        std::lock_guard lock(_mutex);
        ready.swap(_pending);
    }
    for (auto& work : ready)
        work();
    return static_cast<int>(ready.size());
}

void MainThreadQueue::WaitForPosted(int count) {
    std::unique_lock lock(_mutex);
    _posted.wait(lock, [&] { return _postedCount >= count; });
}

} // namespace Engine::Sdk
