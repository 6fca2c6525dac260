/*
 * Chooses values at random in proportion to their weights. One draw from 0 up to 1 is scaled by
 * the total weight, and the list is walked until the running sum passes it. Tests either inject a
 * fixed draw to hit exact borders or let the engine draw many times and compare counts.
 */
#include <gtest/gtest.h>

#include <map>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "core/WeightedValue.hpp"

using Velto::Core::WeightedValue;
using Choice = WeightedValue<std::string>;

namespace {

// Answers NextDouble with a chosen value.
struct FixedDraw {
    double Draw;
    double NextDouble() const { return Draw; }
};

class WeightedValueTest : public EngineTest {
protected:
    // The zero weight stands between the other two, right on the border where the walk passes from
    // one to the next.
    const std::vector<Choice> Choices{Choice::Create(1, "first"), Choice::Create(0, "second"),
                                      Choice::Create(3, "third")};
};

TEST_F(WeightedValueTest, WalksTheWeightsInOrderAndNeverTakesAZeroWeight) {
    // With a total of 4, r = draw * 4: below 1 is the first value, from 1 on the third.
    struct Case {
        double Draw;
        const char* Expected;
    };
    // 0.2499 * 4 = 0.9996 is still below 1. 0.25 * 4 is exactly 1, and the second value's span is
    // empty, so the walk goes on to the third.
    const Case cases[] = {
        {0, "first"}, {0.2499, "first"}, {0.25, "third"}, {0.6, "third"}, {0.9999, "third"}};
    for (const Case& c : cases) {
        FixedDraw draw{c.Draw};
        EXPECT_EQ(Choice::ChooseByWeight(Choices, &draw), c.Expected) << "draw " << c.Draw;
    }
}

TEST_F(WeightedValueTest, EngineDrawsFollowTheWeights) {
    std::map<std::string, int> seen;
    // Weights 1 and 3 out of 4 should give about 1000 and 3000 of the 4000 draws.
    for (int i = 0; i < 4000; ++i)
        ++seen[Choice::ChooseByWeight(Choices)];
    EXPECT_EQ(seen.count("second"), 0u);
    EXPECT_NEAR(seen["first"], 1000, 150);
    EXPECT_NEAR(seen["third"], 3000, 150);
}

TEST_F(WeightedValueTest, NothingToChooseGivesTheEmptyValue) {
    FixedDraw draw{0.5};
    // With a total of 0 no draw can fall inside a weight, so the result is a default string, the
    // same as for an empty list.
    const std::vector<Choice> zeros{Choice::Create(0, "a"), Choice::Create(0, "b")};
    EXPECT_EQ(Choice::ChooseByWeight(zeros, &draw), "");
    EXPECT_EQ(Choice::ChooseByWeight(zeros), "");
    EXPECT_EQ(Choice::ChooseByWeight({}, &draw), "");
}

} // namespace
