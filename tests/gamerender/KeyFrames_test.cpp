// The first level's key moments, played by the autoplay bot through the touch path and drawn at phone
// size: each frame matches its committed reference and is plainly the game, with its labels drawn.
#include <gtest/gtest.h>

#include "GameRenderFixture.hpp"
#include "paint/PaintBucket.hpp"
#include "platform/physics/Collider.hpp"

namespace {

TEST_F(GameRenderTest, TheFirstLevelsKeyFramesMatchTheirReferences) {
    ASSERT_TRUE(PlayUntil([this] { return Bot->CurrentStep() == AutoplayBot::Step::StepOne; }));
    // At rest: nothing has touched the screen yet, so the drag hint still shows.
    Runner->RunSeconds(0.5);
    const Engine::FrameImage rest = Draw();
    ExpectShowsTheGame(rest, "step_one_rest");
    ExpectTextDrawn(rest, {"HUD", "LevelNumber"});
    ExpectTextDrawn(rest, {"HUD", "DayNumber"});
    ExpectMatchesReference(rest, "step_one_rest");

    // The hand has been through the first bucket and is on its way to the next.
    PaintBucket* bucket = GameProbe::FirstBucket();
    ASSERT_NE(bucket, nullptr);
    const Engine::Collider* paint = GameProbe::BucketPaint(*bucket);
    ASSERT_NE(paint, nullptr);
    bool entered = false;
    ASSERT_TRUE(PlayUntil([&] {
        entered = entered || GameProbe::HandOver(*paint);
        return entered && !GameProbe::HandOver(*paint);
    }));
    const Engine::FrameImage dipped = Draw();
    ExpectShowsTheGame(dipped, "step_one_dipped");
    ExpectTextDrawn(dipped, {"HUD", "DayNumber"});
    ExpectMatchesReference(dipped, "step_one_dipped");

    // The print: the hand has lifted off the canvas and the caption invites the reveal.
    ASSERT_TRUE(PlayUntil(GameProbe::Lifted));
    PlaySeconds(0.6);
    const Engine::FrameImage print = Draw();
    ExpectShowsTheGame(print, "print");
    ExpectTextDrawn(print, {"HUD", "TapToReveal"});
    ExpectMatchesReference(print, "print");

    // The reveal: the animal has faded in over the print.
    PlaySeconds(2.0);
    const Engine::FrameImage reveal = Draw();
    ExpectShowsTheGame(reveal, "reveal");
    ExpectMatchesReference(reveal, "reveal");

    // Step three: the post card with its counters, once the next-day button has come.
    ASSERT_TRUE(PlayUntil([] { return GameProbe::OnScreen("NextDayButton"); }));
    const Engine::FrameImage post = Draw();
    ExpectShowsTheGame(post, "step_three");
    ExpectTextDrawn(post, {"LikeCounter"});
    ExpectTextDrawn(post, {"MoneyWon"});
    ExpectMatchesReference(post, "step_three");

    // The win screen once its continue button shows, before the bot takes the multiply.
    ASSERT_TRUE(PlayUntil([] { return GameProbe::OnScreen("ContinueButton"); }));
    const Engine::FrameImage win = Draw();
    ExpectShowsTheGame(win, "win_screen");
    ExpectTextDrawn(win, {"WinScreen", "Title"});
    ExpectTextDrawn(win, {"WinScreen", "Amount"});
    ExpectMatchesReference(win, "win_screen");
}

} // namespace
