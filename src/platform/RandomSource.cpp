/*
 * Produces repeatable pseudo-random numbers from a 64-bit state that Seed sets and NextUInt
 * advances. The other draws are shaped from NextUInt's 32 bits, so the number and order of calls
 * decide what later ones return. The Random functions share the current runtime's one sequence.
 */
#include "platform/RandomSource.hpp"

#include "platform/Runtime.hpp"

namespace Engine {

namespace {

constexpr uint64_t GoldenGamma = 0x9E3779B97F4A7C15ull;

} // namespace

void RandomSource::Seed(uint64_t seed) {
    if (_generator == Generator::SplitMix64) {
        // Seeded as the art always was, since its pictures are this exact sequence; a seed one higher
        // runs the same sequence one draw later.
        _state = seed * GoldenGamma + 0x632BE59BD9B4E019ull;
        return;
    }
    _state = 0;
    // The low bit is forced to 1 because the full period needs an odd increment.
    _increment = (seed << 1u) | 1u;
    NextUInt();
    _state += seed;
    NextUInt();
}

uint64_t RandomSource::SeedOf(std::string_view name) {
    uint64_t hash = 0xCBF29CE484222325ull;
    // Without the cast, bytes above 127 would sign-extend where char is signed and hash
    // differently.
    for (char c : name)
        hash = (hash ^ static_cast<uint8_t>(c)) * 0x100000001B3ull;
    return hash;
}

uint32_t RandomSource::NextUInt() {
    if (_generator == Generator::SplitMix64) {
        uint64_t z = (_state += GoldenGamma);
        z = (z ^ (z >> 30)) * 0xBF58476D1CE4E5B9ull;
        z = (z ^ (z >> 27)) * 0x94D049BB133111EBull;
        return static_cast<uint32_t>((z ^ (z >> 31)) >> 32);
    }
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    // For a rotation of 0 the mask turns an undefined shift by 32 into a shift by 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomSource::Range(int min, int max) {
    // An empty range uses no draw, and span below can't be zero.
    if (max <= min)
        return min;
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    // A span of 6 gives a limit of 4294967292, so the top four draws are retried.
    uint64_t draw;
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float RandomSource::Value() {
    // 24 bits fit a float exactly, and the largest, 16777215, divides to exactly 1.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * Value();
}

double RandomSource::NextDouble() {
    return static_cast<double>(NextUInt()) / 4294967296.0;
}

float RandomSource::RangeExclusive(float min, float max) {
    const float unit = static_cast<float>(NextUInt() >> 8) / static_cast<float>(1u << 24);
    return min + (max - min) * unit;
}

void Random::InitState(uint64_t seed) {
    Runtime::Current().GetRandom().Seed(seed);
}
int Random::Range(int min, int max) {
    return Runtime::Current().GetRandom().Range(min, max);
}
float Random::Range(float min, float max) {
    return Runtime::Current().GetRandom().Range(min, max);
}
float Random::Value() {
    return Runtime::Current().GetRandom().Value();
}

} // namespace Engine
