/*
 * Draws random numbers from integer and float ranges and checks their ends. A range draws when it
 * is converted to a plain number, so each conversion may give a different value.
 */
#include <gtest/gtest.h>

#include <limits>
#include <set>

#include "EngineFixture.hpp"
#include "core/MinMaxFloat.hpp"
#include "core/MinMaxInt.hpp"

using Velto::Core::Extensions::MinMaxFloat;
using Velto::Core::Extensions::MinMaxInt;

namespace {

class MinMaxTest : public EngineTest {
protected:
    // The insert converts the range to an integer, and that conversion is the draw. It happens
    // anew on each pass.
    std::set<int32_t> Draw(MinMaxInt range, int count) {
        std::set<int32_t> seen;
        for (int i = 0; i < count; ++i)
            seen.insert(range);
        return seen;
    }
};

TEST_F(MinMaxTest, IntegerRangeIncludesBothEnds) {
    // An inclusive upper end at the largest int32_t is the hard case: adding 1 to get an exclusive
    // bound would overflow in 32 bits.
    constexpr int32_t top = std::numeric_limits<int32_t>::max();
    struct Case {
        MinMaxInt Range;
        std::set<int32_t> Expected;
    };
    const Case cases[] = {
        {{3, 3}, {3}},
        {{1, 3}, {1, 2, 3}},
        {{-2, 0}, {-2, -1, 0}},
        {{top - 1, top}, {top - 1, top}},
    };
    for (const Case& c : cases)
        EXPECT_EQ(Draw(c.Range, 300), c.Expected) << c.Range.min << ".." << c.Range.max;
}

TEST_F(MinMaxTest, FloatRangeStaysWithinItsEnds) {
    MinMaxFloat fixed{2.5f, 2.5f};
    EXPECT_FLOAT_EQ(fixed, 2.5f);
    MinMaxFloat range{1, 2};
    // Each starts at the opposite end of the range, so the draws pull them apart.
    float lowest = 2, highest = 1;
    for (int i = 0; i < 1000; ++i) {
        float value = range;
        lowest = std::min(lowest, value);
        highest = std::max(highest, value);
    }
    EXPECT_GE(lowest, 1);
    EXPECT_LE(highest, 2);
    EXPECT_LT(lowest, 1.05f) << "draws should cover the range";
    EXPECT_GT(highest, 1.95f) << "draws should cover the range";
}

} // namespace
