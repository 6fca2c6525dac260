/*
 * Checks the random generator and the per-thread randomizer built on it. Each thread gets its own
 * generator, seeded with a draw from a global one, so a fixed global seed fixes the set of thread
 * seeds but not which thread gets which. Many tests run a second generator with the same seed and
 * compare the draws.
 */
#include <gtest/gtest.h>

#include <array>
#include <cstdint>
#include <limits>
#include <set>
#include <thread>
#include <vector>

#include "NeedsThreads.hpp"
#include "core/RandomGenerator.hpp"
#include "core/Randomizer.hpp"

using Velto::Core::RandomGenerator;
using Velto::Core::Randomizer;

namespace {

// A new thread starts with a randomizer no earlier test has drawn from. The join makes the result
// complete before it is returned.
template <class Work> auto OnNewThread(Work work) {
    decltype(work()) result{};
    std::thread thread([&] { result = work(); });
    thread.join();
    return result;
}

TEST(RandomizerTest, EachThreadIsSeededFromTheGlobalGenerator) {
    PELLO_NEEDS_THREADS();
    Randomizer::SeedGlobal(1234);
    int32_t seeds[2] = {};
    std::thread first([&] { seeds[0] = Randomizer::ThreadSeed(); });
    std::thread second([&] { seeds[1] = Randomizer::ThreadSeed(); });
    first.join();
    second.join();
    RandomGenerator global(1234);
    // Either thread may draw first, so the seeds are compared as a set and not in order.
    std::set<int32_t> expected{global.NextInt(), global.NextInt()};
    EXPECT_NE(seeds[0], seeds[1]);
    EXPECT_EQ((std::set<int32_t>{seeds[0], seeds[1]}), expected);
}

TEST(RandomizerTest, ThreadDrawsComeFromItsOwnSeededGenerator) {
    PELLO_NEEDS_THREADS();
    bool same = OnNewThread([] {
        // Asking for the seed must not use up a draw, or the mirror would be out of step from the
        // start.
        RandomGenerator mirror(static_cast<uint64_t>(Randomizer::ThreadSeed()));
        bool equal = true;
        for (int i = 0; i < 20; ++i)
            equal = equal && Randomizer::NextInt(-50, 50) == mirror.NextInt(-50, 50);
        equal = equal && Randomizer::NextDouble() == mirror.NextDouble();
        equal = equal && Randomizer::NextBool() == mirror.NextBool();
        return equal;
    });
    EXPECT_TRUE(same);
}

TEST(RandomGeneratorTest, SameSeedSameSequenceOtherSeedOtherSequence) {
    RandomGenerator a(5), b(5), c(6);
    std::vector<uint64_t> fromA, fromB, fromC;
    for (int i = 0; i < 8; ++i) {
        fromA.push_back(a.NextUInt64());
        fromB.push_back(b.NextUInt64());
        fromC.push_back(c.NextUInt64());
    }
    EXPECT_EQ(fromA, fromB);
    EXPECT_NE(fromA, fromC);
}

TEST(RandomGeneratorTest, RangesStayInsideTheirBoundsAndCoverThem) {
    constexpr int32_t low = std::numeric_limits<int32_t>::min();
    constexpr int32_t high = std::numeric_limits<int32_t>::max();
    RandomGenerator generator(9);
    std::set<int32_t> small;
    bool wideOk = true, nonNegative = true, unitOk = true;
    for (int i = 0; i < 2000; ++i) {
        small.insert(generator.NextInt(-2, 3));
        int32_t wide = generator.NextInt(low, high);
        // The upper bound is exclusive, even when the range spans almost all 32-bit values.
        wideOk = wideOk && wide < high;
        nonNegative = nonNegative && generator.NextInt() >= 0;
        double unit = generator.NextDouble();
        unitOk = unitOk && unit >= 0 && unit < 1;
    }
    EXPECT_EQ(small, (std::set<int32_t>{-2, -1, 0, 1, 2}));
    EXPECT_TRUE(wideOk);
    EXPECT_TRUE(nonNegative);
    EXPECT_TRUE(unitOk);
    // An empty or reversed range gives its lower bound instead of failing.
    EXPECT_EQ(generator.NextInt(4, 4), 4);
    EXPECT_EQ(generator.NextInt(4, 1), 4);
    EXPECT_EQ(generator.NextInt(0), 0);
}

TEST(RandomGeneratorTest, BytesAreTheDrawsLowestByteFirst) {
    RandomGenerator generator(21), mirror(21);
    std::array<uint8_t, 11> bytes{};
    generator.NextBytes(bytes);
    uint64_t firstWord = mirror.NextUInt64();
    uint64_t secondWord = mirror.NextUInt64();
    for (size_t i = 0; i < 8; ++i)
        EXPECT_EQ(bytes[i], static_cast<uint8_t>(firstWord >> (8 * i))) << i;
    // Eleven bytes take eight from the first draw and three from the second; the rest of the
    // second is dropped, so both generators end in the same state.
    for (size_t i = 8; i < bytes.size(); ++i)
        EXPECT_EQ(bytes[i], static_cast<uint8_t>(secondWord >> (8 * (i - 8)))) << i;
    EXPECT_TRUE(generator == mirror);
}

} // namespace
