/*
 * Checks that the picture library draws a registered picture on first request and afterwards
 * returns the same texture, and that failures are remembered as well. The fixture registers two
 * drawable pictures and one whose generator does not exist, then takes the library from the same
 * runtime. Goal hands are cached by card and colours together.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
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
        Registry().Add(Engine::PictureAsset{"broken", "no_such_generator", 32, 32});
    }
    Engine::AssetRegistry& Registry() { return Runtime->Service<Engine::AssetRegistry>(); }
    PictureLibrary& Library() { return Runtime->Service<PictureLibrary>(); }
};

TEST_F(PictureLibraryTest, DrawsOnceAndHandsOutTheSameTexture) {
    Engine::Texture* first = Library().Find("icon_like");
    ASSERT_NE(first, nullptr);
    EXPECT_EQ(first->GetWidth(), 32);
    // Looking up by handle must reach the same cache entry as looking up by name, hence the
    // comparison of pointers.
    EXPECT_EQ(Library().Get(Registry().Find<Engine::PictureAsset>("icon_like")), first);
}

TEST_F(PictureLibraryTest, MissingAndBrokenPicturesAreReportedOnce) {
    EXPECT_EQ(Library().Get(Engine::PictureHandle{}), nullptr);
    EXPECT_EQ(Library().Find("nowhere"), nullptr);
    EXPECT_TRUE(Logs.Contains(Engine::LogLevel::Error, "nowhere"));
    EXPECT_EQ(Library().Find("broken"), nullptr);
    EXPECT_EQ(Library().Find("broken"), nullptr);
    // Both requests for the broken picture fail, but only the first may log; otherwise a picture
    // asked for each frame would flood the log.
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
    // Different pointers alone could hold identical drawings, so the pixels are compared too.
    EXPECT_FALSE(first->Pixels() == second->Pixels());
    // Asking for the first set again after the second shows that the second did not displace it.
    EXPECT_EQ(Library().GetGoalHand(card, redYellow), first);
}

} // namespace
