// Hands work from other threads to the engine's main thread: any thread posts, the main thread runs the
// posted work once per frame, in the order it was posted.
#pragma once

#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>
#include <vector>

namespace Engine::Sdk {

class MainThreadQueue {
public:
    // The thread that constructs the queue is the main thread.
    MainThreadQueue();

    // owner tags work that refers to an object which may go away first; that object calls Cancel(this)
    // as it ends, and its work never runs.
    void Post(std::function<void()> work, const void* owner = nullptr);
    void Cancel(const void* owner);
    // Runs everything posted before the call; work posted while running waits for the next drain.
    // Main thread only. Returns the number of items run.
    int Drain();

    bool IsMainThread() const { return std::this_thread::get_id() == _mainThread; }
    // Blocks until at least count items have been posted since the queue was made (for tests that hand
    // work to another thread and must wait for it without sleeping).
    void WaitForPosted(int count);

private:
    bool IsCancelled(const void* owner);

    std::thread::id _mainThread;
    std::mutex _mutex;
    std::condition_variable _posted;
    struct Item {
        std::function<void()> Work;
        const void* Owner;
    };
    std::vector<Item> _pending;
    // Owners cancelled during the current drain (an address may be reused by a new owner afterwards).
    std::vector<const void*> _cancelled;
    bool _draining = false;
    int _postedCount = 0;
};

} // namespace Engine::Sdk
