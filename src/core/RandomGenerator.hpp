// A small, fast, seedable random generator (xoshiro256**) whose sequence depends only on its seed, so
// the same seed gives the same draws on every platform and standard library.
#pragma once

#include <cstdint>
#include <span>

namespace Velto::Core {

class RandomGenerator {
public:
    explicit RandomGenerator(uint64_t seed = 0) { Seed(seed); }
    // Seeded from the platform's entropy source, for generators that should differ from run to run.
    static RandomGenerator FromEntropy();
    void Seed(uint64_t seed);

    uint64_t NextUInt64();
    // Non-negative integer below 2^31 - 1.
    int32_t NextInt();
    // Integer in [0, maxValue); 0 when maxValue <= 0.
    int32_t NextInt(int32_t maxValue);
    // Integer in [minValue, maxValue); minValue when maxValue <= minValue.
    int32_t NextInt(int32_t minValue, int32_t maxValue);
    // Double in [0, 1): the upper end is excluded.
    double NextDouble();
    void NextBytes(std::span<uint8_t> buffer);
    bool NextBool() { return NextInt(2) == 0; }

    // Equal generators give equal draws from here on; tests use this to see whether anything was drawn.
    bool operator==(const RandomGenerator&) const = default;

private:
    // Uniform in [0, bound) without the bias of a plain modulo; bound must be at least 1.
    uint64_t Below(uint64_t bound);

    uint64_t _state[4] = {};
};

} // namespace Velto::Core
