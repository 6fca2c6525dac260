// A small fixed-seed random source for the generators: the same seed gives the same picture on every
// machine, independent of the engine's game random source.
#pragma once

#include <cstdint>
#include <string_view>

namespace Velto::Art {

class SeededRandom {
public:
    explicit SeededRandom(uint64_t seed) : _state(seed * 0x9E3779B97F4A7C15ull + 0x632BE59BD9B4E019ull) {}
    // A seed from a name (FNV-1a), so each picture has its own stable sequence.
    static uint64_t SeedOf(std::string_view name) {
        uint64_t hash = 0xCBF29CE484222325ull;
        for (char c : name)
            hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
        return hash;
    }

    // Uniform in [0, 1).
    float Next() {
        // splitmix64
        uint64_t z = (_state += 0x9E3779B97F4A7C15ull);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        z ^= z >> 31;
        return static_cast<float>(z >> 40) / static_cast<float>(1ull << 24);
    }
    float Range(float min, float max) { return min + (max - min) * Next(); }

private:
    uint64_t _state;
};

} // namespace Velto::Art
