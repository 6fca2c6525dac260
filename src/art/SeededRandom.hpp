// The art's random source: the engine family's splitmix64 generator, so the same seed gives the same
// picture on every machine, independent of the game's random source.
#pragma once

#include <cstdint>

#include "platform/RandomSource.hpp"

namespace Velto::Art {

inline Engine::RandomSource SeededRandom(uint64_t seed) {
    return Engine::RandomSource(seed, Engine::RandomSource::Generator::SplitMix64);
}

} // namespace Velto::Art
