/*
 * Produces PCG32 numbers from a 64-bit state. Ranges and fractions all draw through NextUInt, so
 * adding or reordering draws changes every later result for a given seed.
 */
#include "platform/RandomSource.hpp"

#include "platform/Runtime.hpp"

namespace Engine {

void RandomSource::Seed(uint64_t seed) {
    _state = 0;
    // The increment must be odd for the generator to reach its full period.
    _increment = (seed << 1u) | 1u;
    NextUInt();
    _state += seed;
    NextUInt();
}

uint32_t RandomSource::NextUInt() {
    uint64_t old = _state;
    _state = old * 6364136223846793005ULL + _increment;
    auto xorShifted = static_cast<uint32_t>(((old >> 18u) ^ old) >> 27u);
    auto rotation = static_cast<uint32_t>(old >> 59u);
    // Rotates right; the mask turns a shift by 32, which is undefined, into 0 when the rotation is
    // 0.
    return (xorShifted >> rotation) | (xorShifted << ((32u - rotation) & 31u));
}

int RandomSource::Range(int min, int max) {
    if (max <= min)
        return min;
    // Widened first, since max - min can overflow an int.
    uint64_t span = static_cast<uint64_t>(static_cast<int64_t>(max) - static_cast<int64_t>(min));
    // Rejection sampling keeps every value equally likely.
    uint64_t limit = (uint64_t{1} << 32) - ((uint64_t{1} << 32) % span);
    uint64_t draw;
    // For a span of 6 the limit is 4294967292, so the top four draws are repeated.
    do {
        draw = NextUInt();
    } while (draw >= limit);
    return static_cast<int>(static_cast<int64_t>(min) + static_cast<int64_t>(draw % span));
}

float RandomSource::Value() {
    // 24 bits fit a float exactly, and the largest draw gives exactly 1.
    return static_cast<float>(NextUInt() >> 8) / static_cast<float>((1u << 24) - 1);
}

float RandomSource::Range(float min, float max) {
    return min + (max - min) * Value();
}

double RandomSource::NextDouble() {
    return static_cast<double>(NextUInt()) / 4294967296.0;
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
