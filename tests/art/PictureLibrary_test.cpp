/*
 * Checks that the picture library keeps one texture for a picture, and one for each colour set of
 * a goal hand, whether it was drawn at first use or asked for ahead. The fixture registers four
 * entries, and the tests reach the registry and the library as services of the same runtime. Equal
 * pointers show that a texture was kept; equal pixels show that two separate drawings agree.
 * Errors are counted in the captured log, so where a count is read between the calls matters.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "NeedsThreads.hpp"
#include "art/ArtLibrary.hpp"
#include "art/Palette.hpp"
#include "art/PictureLibrary.hpp"
#include "platform/assets/AssetRegistry.hpp"

namespace {

using Velto::Art::PictureLibrary;

class PictureLibraryTest : public EngineTest {
protected:
    PictureLibraryTest() {
        Registry().Add(Engine::PictureAsset{"icon_like", "icon_like", 32, 32});
        Registry().Add(Engine::PictureAsset{"goal_hand_01", "goal_hand", 64, 64});
        // Registered, but under a generator nothing draws: the lookup succeeds and the drawing
        // fails, unlike "nowhere", which has no entry at all.
        Registry().Add(Engine::PictureAsset{"broken", "no_such_generator", 32, 32});
        Registry().Add(Engine::PictureAsset{"pattern_linen", "pattern_linen", 32, 32});
    }
    Engine::AssetRegistry& Registry() { return Runtime->Service<Engine::AssetRegistry>(); }
    PictureLibrary& Library() { return Runtime->Service<PictureLibrary>(); }
};

TEST_F(PictureLibraryTest, DrawsOnceAndHandsOutTheSameTexture) {
    Engine::Texture* first = Library().Find("icon_like");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 32);
    // By name or by handle, both ways in must end at the same kept texture.
    EXPECT_EQ(Library().Get(Registry().Find<Engine::PictureAsset>("icon_like")), first);
}

TEST_F(PictureLibraryTest, MissingAndBrokenPicturesAreReportedOnce) {
    EXPECT_EQ(Library().Get(Engine::PictureHandle{}), nullptr);
    EXPECT_EQ(Library().Find("nowhere"), nullptr);
    EXPECT_TRUE(Logs.Contains(Engine::LogLevel::Error, "nowhere"));
    EXPECT_EQ(Library().Find("broken"), nullptr);
    EXPECT_EQ(Library().Find("broken"), nullptr);
    // Two lookups and one error: the failure is remembered too, not only the success.
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "\"broken\""), 1);
}

TEST_F(PictureLibraryTest, GoalHandsAreKeptPerColourSet) {
    const Engine::PictureHandle card = Registry().Find<Engine::PictureAsset>("goal_hand_01");
    const auto& paints = Velto::Art::Palette::Paints;
    const Engine::Color redYellow[] = {paints[0], paints[3]};
    const Engine::Color blueGreen[] = {paints[1], paints[2]};
    Engine::Texture* first = Library().GetGoalHand(card, redYellow);
    Engine::Texture* second = Library().GetGoalHand(card, blueGreen);
    ASSERT_NE(first, nullptr);
    ASSERT_NE(second, nullptr);
    EXPECT_NE(first, second);
    // Two textures could still hold the same drawing if the colours were ignored, so the pixels
    // are compared as well.
    EXPECT_FALSE(first->Pixels() == second->Pixels());
    // Asked after the second set was drawn, which must not have pushed out the first.
    EXPECT_EQ(Library().GetGoalHand(card, redYellow), first);
}

// A picture drawn behind the game is the one drawn at its first use, pixel for pixel, and that use finds
// it whether or not the drawing is done; asking ahead for one drawn already leaves it as it is.
TEST_F(PictureLibraryTest, PicturesDrawnAheadAreThoseDrawnOnUse) {
    const Engine::PictureHandle card = Registry().Find<Engine::PictureAsset>("goal_hand_01");
    const auto& paints = Velto::Art::Palette::Paints;
    const Engine::Color colours[] = {paints[4], paints[1], paints[5]};
    // Drawn before it is asked for ahead, so that DrawAhead meets a texture it has to leave in
    // place.
    Engine::Texture* icon = Library().Find("icon_like");
    Library().DrawAhead("icon_like");
    Library().DrawAhead("pattern_linen");
    Library().DrawGoalHandAhead(card, colours);
    // Without threads DrawNext is not called here, so the lookups below meet pictures still
    // waiting to be drawn.
    if (TestsHaveThreads) {
        EXPECT_FALSE(Library().DrawNext()) << "a worker draws them";
    }

    EXPECT_EQ(Library().Find("icon_like"), icon);
    Engine::Texture* pattern = Library().Find("pattern_linen");
    Engine::Texture* hand = Library().GetGoalHand(card, colours);
    ASSERT_NE(pattern, nullptr);
    ASSERT_NE(hand, nullptr);
    // ArtLibrary::Draw makes a fresh picture from the registry, a reference that owes nothing to
    // the library's kept textures.
    EXPECT_EQ(pattern->Pixels(), Velto::Art::ArtLibrary::Draw(Registry(), "pattern_linen")->Pixels());
    EXPECT_EQ(hand->Pixels(), Velto::Art::ArtLibrary::Draw(Registry(), "goal_hand_01", colours)->Pixels());
    EXPECT_EQ(hand->GetWidth(), 64);
    EXPECT_EQ(Library().GetGoalHand(card, colours), hand);
}

// Asking ahead for what cannot be drawn reports nothing early: the first use reports it, once.
TEST_F(PictureLibraryTest, BrokenPicturesAskedAheadAreReportedAtFirstUse) {
    Library().DrawAhead("broken");
    Library().DrawAhead("nowhere");
    Library().DrawAhead(Engine::PictureHandle{});
    // Read before the first Find, which is the call that may report.
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "broken"), 0);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "nowhere"), 0);
    EXPECT_EQ(Library().Find("broken"), nullptr);
    EXPECT_EQ(Library().Find("broken"), nullptr);
    EXPECT_EQ(Logs.Count(Engine::LogLevel::Error, "\"broken\""), 1);
}

} // namespace
