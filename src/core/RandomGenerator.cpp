#include "core/RandomGenerator.hpp"

#include <limits>
#include <random>

namespace Velto::Core {
namespace {

uint64_t RotateLeft(uint64_t value, int bits) {
    return (value << bits) | (value >> (64 - bits));
}

// Spreads a seed over the whole state, so that nearby seeds still start far apart and no seed gives the
// all-zero state the generator could never leave.
uint64_t SplitMix(uint64_t& seed) {
    uint64_t z = (seed += 0x9e3779b97f4a7c15ULL);
    z = (z ^ (z >> 30)) * 0xbf58476d1ce4e5b9ULL;
    z = (z ^ (z >> 27)) * 0x94d049bb133111ebULL;
    return z ^ (z >> 31);
}

} // namespace

RandomGenerator RandomGenerator::FromEntropy() {
    std::random_device device;
    return RandomGenerator((uint64_t{device()} << 32) | device());
}

void RandomGenerator::Seed(uint64_t seed) {
    for (uint64_t& word : _state)
        word = SplitMix(seed);
}

uint64_t RandomGenerator::NextUInt64() {
    uint64_t result = RotateLeft(_state[1] * 5, 7) * 9;
    uint64_t shifted = _state[1] << 17;
    _state[2] ^= _state[0];
    _state[3] ^= _state[1];
    _state[1] ^= _state[2];
    _state[0] ^= _state[3];
    _state[2] ^= shifted;
    _state[3] = RotateLeft(_state[3], 45);
    return result;
}

uint64_t RandomGenerator::Below(uint64_t bound) {
    // Draws at or above the largest multiple of bound are redrawn, so every value is equally likely.
    uint64_t limit = std::numeric_limits<uint64_t>::max() - std::numeric_limits<uint64_t>::max() % bound;
    uint64_t draw;
    do {
        draw = NextUInt64();
    } while (draw >= limit);
    return draw % bound;
}

int32_t RandomGenerator::NextInt() {
    return static_cast<int32_t>(Below(std::numeric_limits<int32_t>::max()));
}

int32_t RandomGenerator::NextInt(int32_t maxValue) {
    return NextInt(0, maxValue);
}

int32_t RandomGenerator::NextInt(int32_t minValue, int32_t maxValue) {
    if (maxValue <= minValue)
        return minValue;
    auto span = static_cast<uint64_t>(static_cast<int64_t>(maxValue) - minValue);
    return static_cast<int32_t>(minValue + static_cast<int64_t>(Below(span)));
}

double RandomGenerator::NextDouble() {
    // The top 53 bits fill a double's mantissa exactly.
    return static_cast<double>(NextUInt64() >> 11) * 0x1.0p-53;
}

void RandomGenerator::NextBytes(std::span<uint8_t> buffer) {
    // Bytes are taken lowest first, so the result does not depend on the machine's byte order.
    for (size_t filled = 0; filled < buffer.size();) {
        uint64_t word = NextUInt64();
        for (int byte = 0; byte < 8 && filled < buffer.size(); ++byte, word >>= 8)
            buffer[filled++] = static_cast<uint8_t>(word);
    }
}

} // namespace Velto::Core
