/*
 * Each sound has a slot that goes from Waiting through Making and Made to Taken, with one mutex
 * guarding the slots and the stop flag. ClaimNext and Store enclose each synthesis made ahead, by
 * the worker or MakeNext, so the slow work runs with the mutex free. Take moves finished samples
 * out, waits for a sound in the making, or synthesises it itself.
 */
#include "audio/BackgroundSynthesis.hpp"

#include <string>
#include <system_error>

#include "platform/Log.hpp"

namespace Velto::Audio {

BackgroundSynthesis::BackgroundSynthesis(std::vector<Sound> order, bool onWorker) : _order(std::move(order)) {
    if (!onWorker)
        return;
    try {
        _worker = std::thread([this] { Work(); });
    } catch (const std::system_error& error) {
        // Nothing is lost without the worker: the sounds are then made by MakeNext or when taken.
        Engine::Log::Warning(
            std::string("[AUDIO] The sounds are made on the main thread: no worker thread (") + error.what() +
            ").");
    }
}

BackgroundSynthesis::~BackgroundSynthesis() {
    {
        std::lock_guard lock(_mutex);
        _stop = true;
    }
    // A thread that has run to its end still counts as joinable, and destroying it unjoined would
    // terminate the program.
    if (_worker.joinable())
        _worker.join();
}

bool BackgroundSynthesis::ClaimNext(Sound& sound) {
    std::lock_guard lock(_mutex);
    if (_stop)
        return false;
    for (Sound candidate : _order) {
        Slot& slot = SlotOf(candidate);
        if (slot.Progress == State::Waiting) {
            // Set under the same lock as the check, so two threads cannot claim one sound.
            slot.Progress = State::Making;
            sound = candidate;
            return true;
        }
    }
    return false;
}

void BackgroundSynthesis::Store(Sound sound, std::vector<float> samples) {
    {
        std::lock_guard lock(_mutex);
        Slot& slot = SlotOf(sound);
        slot.Samples = std::move(samples);
        slot.Progress = State::Made;
    }
    _made.notify_all();
}

void BackgroundSynthesis::Work() {
    Sound sound{};
    while (ClaimNext(sound))
        Store(sound, Engine::ClipSynth::Samples(sound));
}

bool BackgroundSynthesis::MakeNext() {
    Sound sound{};
    // The worker stays joinable after Work returns, so this gives false even when its list is
    // finished.
    if (_worker.joinable() || !ClaimNext(sound))
        return false;
    Store(sound, Engine::ClipSynth::Samples(sound));
    return true;
}

std::vector<float> BackgroundSynthesis::Take(Sound sound) {
    std::unique_lock lock(_mutex);
    Slot& slot = SlotOf(sound);
    if (slot.Progress == State::Making)
        _made.wait(lock, [&slot] { return slot.Progress != State::Making; });
    if (slot.Progress == State::Made) {
        slot.Progress = State::Taken;
        return std::move(slot.Samples);
    }
    // Not begun yet (or taken before): made here, which is sooner than waiting behind the worker's others.
    if (slot.Progress == State::Waiting)
        slot.Progress = State::Taken;
    lock.unlock();
    return Engine::ClipSynth::Samples(sound);
}

} // namespace Velto::Audio
