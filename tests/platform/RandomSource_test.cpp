// The random family's generators give their reference sequences, which the game's runs and the art's
// pictures are made of.
#include <gtest/gtest.h>

#include "platform/RandomSource.hpp"

using Engine::RandomSource;

namespace {

float Unit(uint32_t draw24) {
    return static_cast<float>(draw24) / static_cast<float>(1u << 24);
}

TEST(RandomSourceTest, SplitMixIsTheArtsSequence) {
    // The art's generator as its pictures were first drawn: the top 24 bits of splitmix64 from the seed
    // spread by the golden gamma.
    RandomSource art(1, RandomSource::Generator::SplitMix64);
    EXPECT_EQ(art.RangeExclusive(0.0f, 1.0f), Unit(0x2a4c00));
    EXPECT_EQ(art.RangeExclusive(-1.0f, 1.0f), -1.0f + 2.0f * Unit(0xfccac7));
    EXPECT_EQ(art.RangeExclusive(0.0f, 1.0f), Unit(0x93df74));
    art.Seed(1);
    EXPECT_EQ(art.RangeExclusive(0.0f, 1.0f), Unit(0x2a4c00)) << "seeding again starts over";
    EXPECT_EQ(RandomSource::SeedOf(""), 0xCBF29CE484222325ull);
    EXPECT_EQ(RandomSource::SeedOf("a"), 0xAF63DC4C8601EC8Cull);
}

TEST(RandomSourceTest, PcgIsTheGamesSequenceWhateverTheArtDraws) {
    RandomSource game(7);
    RandomSource art(7, RandomSource::Generator::SplitMix64);
    art.NextUInt();
    EXPECT_EQ(game.NextUInt(), 0xf1317856u);
    EXPECT_EQ(game.NextUInt(), 0x0a08cba5u);
    EXPECT_EQ(game.NextUInt(), 0x1d3217dbu);
}

} // namespace
