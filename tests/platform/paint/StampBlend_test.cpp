/*
 * Sends random texel rows through BlendStampRow and checks texels, distances and changed count
 * against BlendStampRowPortable, then pins the end points with a hand-made row. Both functions
 * write the texel row and the distance row in place, so each gets copies of the same input. A
 * StampBlend only points at its FalloffTable, so the table is prepared first and has to outlive
 * the blend.
 */
#include <gtest/gtest.h>

#include <cstdint>
#include <random>
#include <vector>

#include "platform/paint/FalloffTable.hpp"
#include "platform/paint/StampBlend.hpp"

using namespace Engine;

namespace {

// The row blend's vector forms against its texel-at-a-time form, over rows of every length up to a few
// vector widths (so each form's tail is reached), every brush alpha that matters (a full 65536 is the one
// the 16-bit lanes cannot hold), channels at both ends, and distances from below zero past the rim.
TEST(StampBlendTest, VectorRowBlendEqualsTheTexelAtATimeBlend) {
    // The fixed seed makes a failing row come back on the next run.
    std::mt19937 random(11);
    std::uniform_int_distribution<int> channel(0, 255);
    const float distances[] = {-3.0f,
                               0.0f,
                               0.4f,
                               100.25f,
                               511.5f,
                               767.9f,
                               1023.0f,
                               1023.99f,
                               1024.0f,
                               1500.0f,
                               FalloffTable::Beyond};
    // The upper bound is inclusive: with 11 listed distances, pick gives 0 to 11, and 11 is the
    // extra choice that draws from anywhere instead of indexing past the array.
    std::uniform_int_distribution<int> pick(0, static_cast<int>(std::size(distances)));
    std::uniform_real_distribution<float> anywhere(-1.0f, 1100.0f);
    const float alphas[] = {0.0f, 0.25f, 0.5f, 0.9f, 1.0f};
    for (const float softEdge : {0.0f, 0.5f, 1.0f}) {
        FalloffTable falloff;
        falloff.Prepare(softEdge);
        for (const float alpha : alphas) {
            for (const Rgba8 target :
                 {Rgba8{0, 0, 0, 0}, Rgba8{255, 255, 255, 255}, Rgba8{59, 135, 255, 255}}) {
                // Strength is passed in units of 1/65536, so alpha 0.5 becomes 32768 and 1.0
                // becomes 65536.
                const StampBlend blend{target, alpha * 65536.0f, &falloff};
                for (int count = 1; count <= 40; ++count) {
                    std::vector<Rgba8> pixels(count);
                    std::vector<float> gathered(count);
                    for (int i = 0; i < count; ++i) {
                        const int choice = pick(random);
                        gathered[i] = choice < static_cast<int>(std::size(distances)) ? distances[choice]
                                                                                      : anywhere(random);
                        // Pins the first channel to 0 at texels 0, 3, 6 and the third to 255 at
                        // texels 1, 4, 7, so rows hold both extremes without waiting for the
                        // random draw.
                        pixels[i] = {static_cast<uint8_t>(i % 3 == 0 ? 0 : channel(random)),
                                     static_cast<uint8_t>(channel(random)),
                                     static_cast<uint8_t>(i % 3 == 1 ? 255 : channel(random)),
                                     static_cast<uint8_t>(channel(random))};
                    }
                    std::vector<Rgba8> expected = pixels, actual = pixels;
                    std::vector<float> expectedDistances = gathered, actualDistances = gathered;
                    const int expectedChanged =
                        BlendStampRowPortable(expected.data(), expectedDistances.data(), count, blend);
                    const int changed = BlendStampRow(actual.data(), actualDistances.data(), count, blend);
                    ASSERT_EQ(actual, expected) << "alpha " << alpha << ", " << count << " texels";
                    ASSERT_EQ(changed, expectedChanged);
                    for (int i = 0; i < count; ++i)
                        ASSERT_EQ(actualDistances[i], FalloffTable::Beyond) << "reset for the next stamp";
                }
            }
        }
    }
}

TEST(StampBlendTest, FullStrengthReachesTheColourAndTheRimLeavesTexelsAlone) {
    FalloffTable falloff;
    falloff.Prepare(0.5f);
    // One channel has to fall and three have to rise, so differences of both signs are covered.
    const Rgba8 start{200, 10, 0, 0};
    const Rgba8 target{20, 240, 255, 255};
    std::vector<Rgba8> pixels(12, start);
    // At the centre, inside the core, exactly at the rim, and past it.
    std::vector<float> gathered = {0.0f, 0.0f, 100.0f, 1024.0f, 1024.0f, 2000.0f,
                                   0.0f, 0.0f, 100.0f, 1024.0f, 1024.0f, 2000.0f};
    // The six distances appear twice, which makes the row long enough to repeat the pattern at
    // other positions. Texels 0 to 2 and 6 to 8 reach the target, giving 6 changed; distance 1024
    // already counts as outside.
    const int changed = BlendStampRow(pixels.data(), gathered.data(), 12, {target, 65536.0f, &falloff});
    EXPECT_EQ(changed, 6);
    for (int i = 0; i < 12; ++i)
        EXPECT_EQ(pixels[i], (i % 6 < 3 ? target : start)) << "texel " << i;
}

} // namespace
