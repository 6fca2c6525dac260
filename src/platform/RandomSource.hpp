// The engine's seedable random sources: one family of named generators, each with the same results on
// every platform and library.
#pragma once

#include <cstdint>
#include <string_view>

namespace Engine {

class RandomSource {
public:
    enum class Generator {
        // PCG32: the game's source (the runtime's draws, particles, shakes).
        Pcg32,
        // splitmix64 over a spread seed: the art's, whose pictures are its exact sequence.
        SplitMix64
    };

    explicit RandomSource(uint64_t seed = 0x853c49e6748fea9bULL, Generator generator = Generator::Pcg32)
        : _generator(generator) {
        Seed(seed);
    }
    void Seed(uint64_t seed);
    // A seed from a name (FNV-1a), so each generated picture has its own stable sequence.
    static uint64_t SeedOf(std::string_view name);

    uint32_t NextUInt();
    // Integer in [min, max): the upper end is excluded. Returns min when max <= min.
    int Range(int min, int max);
    // Float in [min, max]: both ends included.
    float Range(float min, float max);
    // Float in [0, 1], both ends included.
    float Value();
    // Double in [0, 1): the upper end is excluded.
    double NextDouble();
    // Float in [min, max): the upper end is excluded (24 bits of the draw).
    float RangeExclusive(float min, float max);

private:
    Generator _generator;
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
