// Retry pressed while the hand sits in a bucket, dragged there through the touch path: the new attempt's
// hand is clean and stays clean, and the paint string does not stretch or drip from the bucket it left.
#include <gtest/gtest.h>

#include <memory>
#include <vector>

#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "core/LevelAttempt.hpp"
#include "game/GameManager.hpp"
#include "paint/Hand.hpp"
#include "paint/PaintDripVFX.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Scene.hpp"
#include "platform/SceneManager.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/physics/PhysicsWorld.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"
#include "platform/render/Texture.hpp"

namespace {

// Gives 0 while there is no attempt. The test below also starts its first number at 0, meaning the
// game has not begun.
uint32_t Attempt() {
    const LevelAttempt* attempt = GameManager::Instance().GetAttempt();
    return attempt != nullptr ? attempt->GetNumber() : 0;
}

std::vector<Engine::PaintableTexture*> Textures() {
    std::vector<Engine::PaintableTexture*> found;
    for (const auto& root : Engine::Runtime::Current().Scenes().GetActiveScene()->GetRootObjects())
        root->GetComponentsInChildren<Engine::PaintableTexture>(found, true);
    return found;
}

// Holds its own copies of the pixels, so a kept result does not change as the hand is painted.
// Comparing two results with == covers the number and order of the textures as well as their
// pixels.
std::vector<std::vector<Engine::Rgba8>> Images() {
    std::vector<std::vector<Engine::Rgba8>> images;
    for (const Engine::PaintableTexture* texture : Textures())
        images.push_back(texture->GetTexture().Pixels());
    return images;
}

// The hand's body is in a bucket's paint.
bool HandInPaint() {
    const Hand* hand = Engine::FindFirstObjectOfType<Hand>();
    const Engine::Collider* body =
        hand != nullptr ? hand->GetGameObject().GetComponent<Engine::Collider>() : nullptr;
    // A missing hand, or one without a collider, counts as out of the paint.
    if (body == nullptr)
        return false;
    bool inside = false;
    Engine::Runtime::Current().Service<Engine::PhysicsWorld>().ForEachContact(
        *body, [&](Engine::Collider& other) {
            // The visitor runs for each contact, so the flag is kept with an or: a contact on
            // another layer seen after the bucket must not clear it.
            inside = inside || Engine::LayerMask::LayerToName(other.GetGameObject().Layer) == "Paint";
        });
    return inside;
}

TEST(RestartHandPaint, ARestartWithTheHandInABucketBringsItBackCleanWithNoStringOrDrip) {
    TempFolder folder;
    std::unique_ptr<Engine::Runtime> game = StartGame(11, folder.Path());
    Engine::HeadlessRunner runner(*game);
    std::vector<std::vector<Engine::Rgba8>> clean;
    bool painted = false;
    AutoplayBot::Options options;
    // Once the hand has taken paint and is in a bucket again: the second dip.
    options.RestartWhen = [&](const AutoplayBot& bot) {
        // The first call takes the unpainted images, so the bot has to ask this before the hand
        // reaches any paint. An empty list stands for "not taken yet".
        if (clean.empty())
            clean = Images();
        // Stays true once any image has differed from the clean ones. From then on the left side
        // decides and the pixels are no longer copied for comparison.
        painted = painted || Images() != clean;
        return bot.CurrentStep() == AutoplayBot::Step::StepOne && bot.CurrentReport().Dipped >= 1 &&
               painted && HandInPaint();
    };
    AutoplayBot bot(*game, options);

    uint32_t first = 0;
    bool inPaintBeforeReset = false;
    // At most 7200 frames, two minutes at 60 a second. If the retry never lands, the checks after
    // the loop fail instead of the test hanging.
    for (int frame = 0; frame < 60 * 120; ++frame) {
        bot.BeforeFrame();
        runner.StepFrame();
        if (GameManager::Instance().GetGameBeganStatus() && first == 0)
            first = Attempt();
        // Leaves before the line below, so inPaintBeforeReset keeps the answer from the frame
        // before the attempt number changed. Asking afterwards would look at the new attempt's
        // hand.
        if (first != 0 && Attempt() != first)
            break;
        inPaintBeforeReset = HandInPaint();
    }
    ASSERT_NE(first, 0u);
    ASSERT_NE(Attempt(), first) << "retry was pressed and landed";
    ASSERT_TRUE(painted) << "the hand had taken paint";
    ASSERT_TRUE(inPaintBeforeReset) << "the hand was in a bucket when the restart came";

    // Nobody touches the screen from now on: whatever happens comes from the abandoned attempt.
    const PaintDripVFX* drip = Engine::FindFirstObjectOfType<PaintDripVFX>();
    ASSERT_NE(drip, nullptr);
    const Engine::LineRenderer* line =
        drip->GetGameObject().GetComponentInChildren<Engine::LineRenderer>(true);
    const Engine::ParticleSystem* drops =
        drip->GetGameObject().GetComponentInChildren<Engine::ParticleSystem>(true);
    ASSERT_TRUE(line != nullptr && drops != nullptr);
    // No frame has run since the one that changed the attempt number, so the string must already
    // be stopped by the restart itself.
    EXPECT_FALSE(drip->GetAnimatingStatus()) << "in the frame of the restart";
    // Runs 180 frames, three seconds, without calling the bot. Each frame is checked, so paint or
    // a drip that shows only briefly still fails.
    for (int frame = 0; frame < 3 * 60; ++frame) {
        runner.StepFrame();
        SCOPED_TRACE("frame " + std::to_string(frame) + " after the restart");
        ASSERT_FALSE(HandInPaint());
        // Compared inside ASSERT_TRUE, so a failure prints this message and not the contents of
        // the pixel vectors.
        ASSERT_TRUE(Images() == clean) << "the hand and canvas show their unpainted images";
        ASSERT_FALSE(drip->GetAnimatingStatus()) << "no string stretching back to the bucket";
        ASSERT_EQ(line->GetPosition(2), Engine::Vector3(0.0f)) << "the string lies collapsed at the hand";
        // Either an inactive object or an empty system passes; particles are counted only while
        // the object is active.
        ASSERT_TRUE(!drops->GetGameObject().IsActiveInHierarchy() || drops->GetParticleCount() == 0)
            << "no drops falling";
    }
    game->Quit();
}

} // namespace
