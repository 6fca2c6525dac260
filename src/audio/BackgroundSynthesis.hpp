// The game's sounds synthesised on a worker thread from start-up on, so the first frame never waits for
// them. Each sound is taken once, on the main thread: taking one the worker is making waits for it, and
// taking one it has not begun makes it at once on the taking thread. The page has no threads: there
// nothing runs behind the game, and the sounds are made by MakeNext, one a call, or when taken.
#pragma once

#include <array>
#include <condition_variable>
#include <mutex>
#include <thread>
#include <vector>

#include "platform/audio/ClipSynth.hpp"

namespace Velto::Audio {

class BackgroundSynthesis {
public:
    using Sound = Engine::ClipSynth::Sound;
#if defined(__EMSCRIPTEN__)
    static constexpr bool HasThreads = false;
#else
    static constexpr bool HasThreads = true;
#endif

    // Starts making the sounds, in this order, on a worker where one is wanted and can be had.
    explicit BackgroundSynthesis(std::vector<Sound> order, bool onWorker = HasThreads);
    // The worker stops after the sound in its hands.
    ~BackgroundSynthesis();
    BackgroundSynthesis(const BackgroundSynthesis&) = delete;
    BackgroundSynthesis& operator=(const BackgroundSynthesis&) = delete;

    // The sound's samples, the same as a synthesis of it on this thread; a sound taken before is made again.
    std::vector<float> Take(Sound sound);
    // Without a worker, makes the next sound of the order still to be made; with one, does nothing. False
    // when there was nothing to do.
    bool MakeNext();

private:
    enum class State { Waiting, Making, Made, Taken };
    struct Slot {
        State Progress = State::Waiting;
        std::vector<float> Samples;
    };

    void Work();
    Slot& SlotOf(Sound sound) {
        return _slots[static_cast<size_t>(sound)];
    }
    // The next waiting sound of the order, claimed for the caller to make; false when none is left.
    bool ClaimNext(Sound& sound);
    void Store(Sound sound, std::vector<float> samples);

    const std::vector<Sound> _order;
    std::array<Slot, Engine::ClipSynth::SoundCount> _slots;
    std::mutex _mutex;
    std::condition_variable _made;
    bool _stop = false;
    std::thread _worker;
};

} // namespace Velto::Audio
