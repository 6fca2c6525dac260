#include "platform/audio/AudioMixThread.hpp"

#include <algorithm>
#include <vector>

namespace Engine {

AudioMixThread::AudioMixThread(IAudioOutput& output, Mix mix)
    : _output(output), _mix(std::move(mix)), _thread([this] { Run(); }) {}

AudioMixThread::~AudioMixThread() {
    {
        std::lock_guard lock(_wakeMutex);
        _stopping = true;
    }
    _wake.notify_all();
    _thread.join();
}

void AudioMixThread::Run() {
    const int rate = _output.GetSampleRate();
    const int lead = std::max(1, static_cast<int>(LeadSeconds * rate));
    const int blockFrames = std::max(1, static_cast<int>(BlockSeconds * rate));
    // At most a whole lead per wake: a device that reports nothing queued however much it is given (one
    // going away) cannot make the mix race ahead.
    const int blocksPerWake = lead / blockFrames + 1;
    std::vector<float> block(static_cast<size_t>(blockFrames) * 2);
    while (!_stopping) {
        if (!_output.IsConnected()) {
            _failed = true;
            return;
        }
        for (int made = 0; made < blocksPerWake && !_stopping && _output.QueuedFrames() < lead; ++made) {
            std::fill(block.begin(), block.end(), 0.0f);
            _mix(block.data(), blockFrames);
            _output.Submit(block.data(), blockFrames);
        }
        std::unique_lock lock(_wakeMutex);
        _wake.wait_for(lock, WakeEvery, [this] { return _stopping.load(); });
    }
}

} // namespace Engine
