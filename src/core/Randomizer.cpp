/*
 * Draws go through Local(), which builds the calling thread's generator on first use; the shared
 * generator only hands out seeds. After SeedGlobal, new threads repeat earlier sequences only if
 * they make their first calls in the same order, since each takes the next seed.
 */
#include "core/Randomizer.hpp"

#include <mutex>
#include <optional>

#include "core/RandomGenerator.hpp"

namespace Velto::Core {
namespace {

struct GlobalGenerator {
    std::mutex Lock;
    RandomGenerator Generator = RandomGenerator::FromEntropy();
};

GlobalGenerator& Global() {
    // Built on the first call, under the language's own once-only guarantee for local statics.
    static GlobalGenerator global;
    return global;
}

struct LocalGenerator {
    int32_t Seed;
    RandomGenerator Generator;
};

thread_local std::optional<LocalGenerator> threadGenerator;

LocalGenerator& Local() {
    if (!threadGenerator) {
        GlobalGenerator& global = Global();
        std::lock_guard lock(global.Lock);
        int32_t seed = global.Generator.NextInt();
        // NextInt gives 0 to 2^31 - 2, so the widening cast never sign-extends, and the value
        // ThreadSeed reports is enough to rebuild this thread's sequence.
        threadGenerator.emplace(LocalGenerator{seed, RandomGenerator(static_cast<uint64_t>(seed))});
    }
    return *threadGenerator;
}

} // namespace

int32_t Randomizer::NextInt() {
    return Local().Generator.NextInt();
}
int32_t Randomizer::NextInt(int32_t maxValue) {
    return Local().Generator.NextInt(maxValue);
}
int32_t Randomizer::NextInt(int32_t minValue, int32_t maxValue) {
    return Local().Generator.NextInt(minValue, maxValue);
}
double Randomizer::NextDouble() {
    return Local().Generator.NextDouble();
}
void Randomizer::NextBytes(std::span<uint8_t> buffer) {
    Local().Generator.NextBytes(buffer);
}
bool Randomizer::NextBool() {
    return Local().Generator.NextBool();
}
int32_t Randomizer::ThreadSeed() {
    return Local().Seed;
}
void Randomizer::SeedGlobal(uint64_t seed) {
    GlobalGenerator& global = Global();
    std::lock_guard lock(global.Lock);
    global.Generator.Seed(seed);
}

} // namespace Velto::Core
