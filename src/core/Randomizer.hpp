// Random numbers for any thread: each thread draws from a generator of its own, seeded once from a
// process-wide generator under a lock, so no lock is taken after a thread's first call.
#pragma once

#include <cstdint>
#include <span>

namespace Velto::Core {

class Randomizer {
public:
    // Non-negative integer below 2^31 - 1.
    static int32_t NextInt();
    // Integer in [0, maxValue); 0 when maxValue <= 0.
    static int32_t NextInt(int32_t maxValue);
    // Integer in [minValue, maxValue); minValue when maxValue <= minValue.
    static int32_t NextInt(int32_t minValue, int32_t maxValue);
    // Double in [0, 1): the upper end is excluded.
    static double NextDouble();
    static void NextBytes(std::span<uint8_t> buffer);
    static bool NextBool();

    // The seed the calling thread's generator was made with (making it now if the thread has none).
    static int32_t ThreadSeed();
    // Reseeds the process-wide generator; threads that already have a generator keep it. The process
    // starts with a seed from the platform's entropy source.
    static void SeedGlobal(uint64_t seed);
};

} // namespace Velto::Core
