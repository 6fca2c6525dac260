/*
 * Checks the smooth curve between two values at points inside and outside the range from 0 to 1.
 */
#include <gtest/gtest.h>

#include "core/Mathfx.hpp"

using Velto::Core::Mathfx;

namespace {

TEST(MathfxTest, HermiteEasesAndTurnsBackPastTheEnd) {
    struct Case {
        float Start, End, Value, Expected;
    };
    // The weight is 3v² - 2v³, limited to 0 to 1. At 0.25 it is 0.1875 - 0.03125 = 0.15625, at 1.2
    // it has fallen back to 0.864, and at 3 it would be -27, so the result stays at the start.
    const Case cases[] = {
        {0, 100, 0, 0},           {0, 100, 0.25f, 15.625f}, {0, 100, 0.5f, 50},
        {0, 100, 0.75f, 84.375f}, {0, 100, 1, 100},         {0, 100, 1.2f, 86.4f},
        {0, 100, 1.5f, 0},        {0, 100, 3, 0},           {0, 100, -0.25f, 21.875f},
        {0, 100, -2, 100},        {10, 20, 0.5f, 15},       {100, 0, 0.25f, 84.375f},
    };
    for (const Case& c : cases)
        EXPECT_NEAR(Mathfx::Hermite(c.Start, c.End, c.Value), c.Expected, 1e-3)
            << "Hermite(" << c.Start << ", " << c.End << ", " << c.Value << ")";
}

} // namespace
