/*
 * Checks the list helpers: shuffling, reading and writing by index, growing, and removal that
 * fills the gap with the last element. Shuffle draws from one shared generator, so the tests that
 * depend on its order seed it first. Bad indexes are expected to give an empty value on reading
 * and a logged error with an unchanged list on writing.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <map>
#include <numeric>
#include <string>
#include <vector>

#include "core/ListExtensions.hpp"
#include "platform/Log.hpp"

using Velto::Core::RandomGenerator;
using Velto::Core::Extensions::ListExtensions;

namespace {

TEST(ListExtensionsTest, ShuffleOfFewerThanTwoElementsDrawsNothing) {
    ListExtensions::Generator().Seed(7);
    // A copy of the generator's state; if it still equals the original afterwards, no number was
    // drawn.
    RandomGenerator before = ListExtensions::Generator();
    std::vector<int> empty;
    std::vector<int> one{5};
    ListExtensions::Shuffle(empty);
    ListExtensions::Shuffle(one);
    EXPECT_TRUE(empty.empty());
    EXPECT_EQ(one, std::vector<int>{5});
    EXPECT_TRUE(ListExtensions::Generator() == before);
}

// Every order of three elements must come up about equally often; a draw range that left out the current
// position would only ever produce the two rotations.
TEST(ListExtensionsTest, ShuffleReachesEveryOrderAboutEquallyOften) {
    ListExtensions::Generator().Seed(11);
    std::map<std::vector<char>, int> seen;
    for (int i = 0; i < 6000; ++i) {
        std::vector<char> list{'a', 'b', 'c'};
        ListExtensions::Shuffle(list);
        ++seen[list];
    }
    ASSERT_EQ(seen.size(), 6u);
    // Six orders share 6000 shuffles, 1000 each on average. The standard deviation is about 29, so
    // 150 either way is some five of them.
    for (const auto& [order, count] : seen)
        EXPECT_NEAR(count, 1000, 150) << std::string(order.begin(), order.end());
}

TEST(ListExtensionsTest, ShuffleIsRepeatableFromASeedAndKeepsTheElements) {
    std::vector<int> first(20), second(20);
    std::iota(first.begin(), first.end(), 0);
    second = first;
    ListExtensions::Generator().Seed(3);
    ListExtensions::Shuffle(first);
    ListExtensions::Generator().Seed(3);
    ListExtensions::Shuffle(second);
    EXPECT_EQ(first, second);
    std::vector<int> sorted = first;
    std::sort(sorted.begin(), sorted.end());
    std::vector<int> expected(20);
    std::iota(expected.begin(), expected.end(), 0);
    // Sorting gives 0 to 19 again, so no element was lost or doubled; the check after it shows
    // that the order did change.
    EXPECT_EQ(sorted, expected);
    EXPECT_NE(first, expected);
}

// GCC 12's optimiser (12.2 here) follows the past-the-end read into the branch the bounds check rules out
// and reports it as outside the list's storage.
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic push
#pragma GCC diagnostic ignored "-Warray-bounds"
#endif
TEST(ListExtensionsTest, GetReadsPastTheEndAsEmpty) {
    std::vector<std::string> list{"a", "b"};
    EXPECT_EQ(ListExtensions::Get(list, 1), "b");
    EXPECT_EQ(ListExtensions::Get(list, 2), "");
    EXPECT_EQ(ListExtensions::Get(list, -1), "");
}
#if defined(__GNUC__) && !defined(__clang__)
#pragma GCC diagnostic pop
#endif

TEST(ListExtensionsTest, GrowToAndSetFillWithEmptyValues) {
    std::vector<int> list;
    // Writing index 5 of an empty list first grows it to six elements, with zeros at 0 to 4.
    ListExtensions::Set(list, 5, 9);
    EXPECT_EQ(list, (std::vector<int>{0, 0, 0, 0, 0, 9}));
    ListExtensions::Set(list, 1, 4);
    EXPECT_EQ(list, (std::vector<int>{0, 4, 0, 0, 0, 9}));
    ListExtensions::GrowTo(list, 2);
    EXPECT_EQ(list.size(), 6u) << "never shrinks";
    // The argument is an index, not a size: index 7 must exist afterwards, so the list ends with
    // eight elements.
    ListExtensions::GrowTo(list, 7);
    EXPECT_EQ(list, (std::vector<int>{0, 4, 0, 0, 0, 9, 0, 0}));
}

TEST(ListExtensionsTest, SwapRemoveMovesTheLastElementIntoTheGap) {
    struct Case {
        std::vector<int> List;
        int Index;
        std::vector<int> Expected;
    };
    const Case cases[] = {
        {{1, 2, 3}, 0, {3, 2}},
        {{1, 2, 3}, 1, {1, 3}},
        {{1, 2, 3}, 2, {1, 2}},
        {{1}, 0, {}},
    };
    // Taken by value, because the removal changes the list and the table is const.
    for (Case c : cases) {
        ListExtensions::SwapRemove(c.List, c.Index);
        EXPECT_EQ(c.List, c.Expected) << "index " << c.Index;
    }
}

TEST(ListExtensionsTest, SwapRemoveByMatchTakesTheFirstAndIgnoresNoMatch) {
    std::vector<int> list{4, 7, 4, 8};
    // The first 4 is at index 0 and the last element, 8, takes its place: {8, 7, 4}. The predicate
    // then matches that 8, and 4 moves to the front.
    ListExtensions::SwapRemoveItem(list, 4);
    EXPECT_EQ(list, (std::vector<int>{8, 7, 4}));
    ListExtensions::SwapRemove(list, [](int value) { return value > 7; });
    EXPECT_EQ(list, (std::vector<int>{4, 7}));
    ListExtensions::SwapRemoveItem(list, 5);
    ListExtensions::SwapRemove(list, [](int value) { return value > 100; });
    EXPECT_EQ(list, (std::vector<int>{4, 7}));

    std::vector<std::string> words{"a", "b", "c", "d"};
    ListExtensions::SwapRemove(words, "b");
    EXPECT_EQ(words, (std::vector<std::string>{"a", "d", "c"}));
}

TEST(ListExtensionsTest, OutOfRangeWritesAreRefusedWithAnError) {
    // Has to exist before the calls, so that it captures the errors they log.
    Engine::LogCapture logs;
    std::vector<int> list{1, 2};
    ListExtensions::SwapRemove(list, 2);
    ListExtensions::SwapRemove(list, -1);
    ListExtensions::Set(list, -3, 5);
    EXPECT_EQ(list, (std::vector<int>{1, 2}));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "SwapRemove: index 2 is outside a list of 2."));
    EXPECT_TRUE(logs.Contains(Engine::LogLevel::Error, "Set: index -3 is negative."));
}

} // namespace
