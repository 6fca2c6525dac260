/*
 * Compares two pools fed by the same kind of factory. The first is a fixed ring that hands out its
 * objects in turn and never takes them back. The second keeps free and used objects apart, makes
 * new ones when none are free, and takes objects back one at a time or by predicate. The factory's
 * slot addresses identify the objects, so the tests can follow each one exactly.
 */
#include <gtest/gtest.h>

#include <vector>

#include "core/ManagedPool.hpp"
#include "core/Pool.hpp"

using Velto::Pool::ManagedPool;
using Velto::Pool::Pool;

namespace {

// Hands out the addresses of a fixed set of slots in order; a slot number in Gaps yields none instead.
struct Factory {
    int Slots[8] = {};
    // Counts calls, including those that yield none, and doubles as the next slot number.
    int Made = 0;
    std::vector<int> Gaps;
    int* operator()() {
        int index = Made++;
        for (int gap : Gaps)
            if (gap == index)
                return nullptr;
        // The ninth and later calls yield none, so the slots are never overrun.
        return index < 8 ? &Slots[index] : nullptr;
    }
};

// Records the order in which a pool visits its objects, for either kind of pool.
std::vector<int*> Visit(const auto& pool) {
    std::vector<int*> seen;
    pool.ForEach([&](int* item) { seen.push_back(item); });
    return seen;
}

TEST(PoolTest, HandsOutItsObjectsInTurnKeepingAbsentOnes) {
    Factory factory;
    factory.Gaps = {1};
    // The factory is passed by reference so that the pool's calls show up in this Made. A copy
    // would leave it at zero.
    Pool<int*> pool(3, std::ref(factory));
    int* a = &factory.Slots[0];
    int* c = &factory.Slots[2];
    std::vector<int*> handedOut;
    for (int i = 0; i < 5; ++i)
        handedOut.push_back(pool.Get());
    // Slot 1 is a gap, yet it keeps its turn: the ring goes 0, none, 2 and then starts over.
    EXPECT_EQ(handedOut, (std::vector<int*>{a, nullptr, c, a, nullptr}));
    EXPECT_EQ(Visit(pool), (std::vector<int*>{a, nullptr, c}));
    EXPECT_EQ(factory.Made, 3) << "the ring never makes more";
}

TEST(PoolTest, EmptyRingHandsOutNone) {
    // With no slots there is no position to advance to, so repeated requests must give null.
    Pool<int*> pool(0, [] { return static_cast<int*>(nullptr); });
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.Get(), nullptr);
}

TEST(ManagedPoolTest, PreparedObjectComesFirstThenNewOnesThenTheMostRecentlyFreed) {
    Factory factory;
    ManagedPool<int*> pool(1, std::ref(factory));
    int* prepared = pool.Get();
    int* second = pool.Get();
    int* third = pool.Get();
    EXPECT_EQ(prepared, &factory.Slots[0]);
    EXPECT_EQ(second, &factory.Slots[1]);
    EXPECT_EQ(third, &factory.Slots[2]);
    EXPECT_TRUE(pool.Free(prepared));
    EXPECT_TRUE(pool.Free(third));
    // Third was freed last and so comes back first. Free objects work as a stack.
    EXPECT_EQ(pool.Get(), third);
    EXPECT_EQ(pool.Get(), prepared);
    EXPECT_EQ(factory.Made, 3);
    // Nothing is free here. Second stayed out all the time and leads the used ones, followed by
    // the two in the order they were handed out again.
    EXPECT_EQ(Visit(pool), (std::vector<int*>{second, third, prepared})) << "free ones first, then used";
}

TEST(ManagedPoolTest, FreeingTwiceOrFreeingAStrangerChangesNothing) {
    Factory factory;
    ManagedPool<int*> pool(0, std::ref(factory));
    int* item = pool.Get();
    int stranger = 0;
    EXPECT_TRUE(pool.Free(item));
    // The item is already among the free ones. Accepting it twice would let two callers get the
    // same object.
    EXPECT_FALSE(pool.Free(item));
    EXPECT_FALSE(pool.Free(&stranger));
    EXPECT_EQ(pool.FreeCount(), 1);
    EXPECT_EQ(pool.UsedCount(), 0);
}

TEST(ManagedPoolTest, FactoryWithNothingToGiveLeavesThePoolAsItWas) {
    Factory factory;
    factory.Gaps = {0, 2};
    ManagedPool<int*> pool(2, std::ref(factory));
    // Two calls were made for the two prepared places. Slot 0 gave none, so only slot 1 is kept.
    EXPECT_EQ(pool.FreeCount(), 1) << "a prepared none is dropped";
    EXPECT_EQ(pool.Get(), &factory.Slots[1]);
    // The third call hits the gap at slot 2. The null goes to the caller but is not counted as
    // used.
    EXPECT_EQ(pool.Get(), nullptr);
    EXPECT_EQ(pool.UsedCount(), 1);
    EXPECT_EQ(pool.FreeCount(), 0);
}

TEST(ManagedPoolTest, PredicateFreesEveryMatchInHandOutOrder) {
    Factory factory;
    ManagedPool<int*> pool(0, std::ref(factory));
    int* a = pool.Get();
    int* b = pool.Get();
    int* c = pool.Get();
    *a = 1;
    *c = 1;
    // The predicate sees a, b and c in hand-out order, frees a and then c, and leaves b in use.
    pool.Free([](int* item) { return *item == 1; });
    EXPECT_EQ(pool.UsedCount(), 1);
    EXPECT_EQ(pool.Get(), c) << "c was freed after a, so it is handed out first";
    EXPECT_EQ(pool.Get(), a);
    // This slot belongs to the factory but was never given to the pool, since only three were
    // made.
    EXPECT_FALSE(pool.Free(&factory.Slots[5]));
    EXPECT_TRUE(pool.Free(b));
}

} // namespace
