// The engine's seedable random source (PCG32), with the same results on every platform and library.
#pragma once

#include <cstdint>

namespace Engine {

class RandomSource {
public:
    explicit RandomSource(uint64_t seed = 0x853c49e6748fea9bULL) { Seed(seed); }
    void Seed(uint64_t seed);

    uint32_t NextUInt();
    // Integer in [min, max): the upper end is excluded. Returns min when max <= min.
    int Range(int min, int max);
    // Float in [min, max]: both ends included.
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float Value();
    // Double in [0, 1): the upper end is excluded.
    double NextDouble();

private:
    uint64_t _state = 0;
    uint64_t _increment = 0;
};

// Game-facing access to the current runtime's random source.
class Random {
public:
    static void InitState(uint64_t seed);
    static int Range(int min, int max);
    static float Range(float min, float max);
    static float Value();
};

} // namespace Engine
