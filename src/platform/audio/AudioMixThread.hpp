// Feeds a device output from a thread of its own: it wakes every few milliseconds and tops the output's
// queue up to a short lead with blocks it has mixed, so the device plays on whatever the game's frames do
// (a slow frame, a scene load, a breakpoint). It stops by itself when the device goes.
#pragma once

#include <atomic>
#include <chrono>
#include <condition_variable>
#include <functional>
#include <mutex>
#include <thread>

#include "platform/audio/AudioOutput.hpp"

namespace Engine {

class AudioMixThread {
public:
    // Adds frames of interleaved stereo into a block of silence; called on the audio thread.
    using Mix = std::function<void(float* stereo, int frames)>;

    // Enough to ride over the device's own mixing period and the thread waking late on a busy machine;
    // short enough that a tap's sound follows the tap at once.
    static constexpr double LeadSeconds = 0.06;
    // The mix moves a volume change across one block, so blocks stay short.
    static constexpr double BlockSeconds = 0.005;
    static constexpr std::chrono::milliseconds WakeEvery{3};

    // The output must have agreed to be fed so (BeginMixingAhead); it must outlive the thread.
    AudioMixThread(IAudioOutput& output, Mix mix);
    // Stops the thread and waits for it: no block is mixed or submitted once this returns.
    ~AudioMixThread();
    AudioMixThread(const AudioMixThread&) = delete;
    AudioMixThread& operator=(const AudioMixThread&) = delete;

    // The device went away; the thread has stopped mixing.
    bool HasFailed() const { return _failed.load(); }

private:
    void Run();

    IAudioOutput& _output;
    Mix _mix;
    std::mutex _wakeMutex;
    std::condition_variable _wake;
    std::atomic<bool> _stopping{false};
    std::atomic<bool> _failed{false};
    std::thread _thread;
};

} // namespace Engine
