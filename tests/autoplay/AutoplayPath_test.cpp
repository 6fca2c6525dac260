// The way the bot drags the hand in step one: through the buckets the level coloured, in the level's
// order, and round the buckets it leaves alone, so the hand carries only the level's colours.
#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

#include "EngineFixture.hpp"
#include "GameStart.hpp"
#include "TempFolder.hpp"
#include "autoplay/AutoplayBot.hpp"
#include "data/DataManager.hpp"
#include "game/GameManager.hpp"
#include "paint/Hand.hpp"
#include "paint/PaintBucket.hpp"
#include "platform/GameObject.hpp"
#include "platform/HeadlessRunner.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/paint/PaintDecal.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/physics/LayerMask.hpp"
#include "platform/render/Texture.hpp"
#include "scenes/GameScene.hpp"

namespace {

// Channel tolerance for paint as stored in the hand's paint layer.
constexpr int StoredPaintTolerance = 8;

// Appends the buckets root by root in the order the scene returns them. The test indexes this list
// against the level's colours, so it relies on that order matching the row.
std::vector<PaintBucket*> BucketsInRowOrder(Engine::Runtime& runtime) {
    std::vector<PaintBucket*> buckets;
    for (const auto& root : runtime.Scenes().GetSceneByName(Pello::GameScene::Name)->GetRootObjects())
        root->GetComponentsInChildren<PaintBucket>(buckets);
    return buckets;
}

// Whether any of the hand is where the bucket would paint it or notice it: a paintable surface of the
// hand within a decal's reach (as the decal measures it), or the hand's volume in the paint's.
bool HandTouches(const Hand& hand, const PaintBucket& bucket) {
    std::vector<Engine::Paintable*> surfaces;
    hand.GetGameObject().GetComponentsInChildren<Engine::Paintable>(surfaces);
    std::vector<Engine::PaintDecal*> decals;
    bucket.GetGameObject().GetComponentsInChildren<Engine::PaintDecal>(decals);
    for (const Engine::PaintDecal* decal : decals)
        for (const Engine::Paintable* surface : surfaces) {
            // Measures from the decal's centre to the nearest point of the surface's bounds,
            // comparing squares to avoid a root. A gap of (0.3, 0, 0.4) squares to 0.25, which is
            // within a radius of 0.6 (0.36). Bounds are looser than the mesh, so a near miss may
            // count as a touch.
            const Engine::Vector3 centre = decal->GetTransform().GetPosition();
            const Engine::Vector3 gap = surface->GetWorldBounds().ClosestPoint(centre) - centre;
            if (glm::dot(gap, gap) < decal->GetRadius() * decal->GetRadius())
                return true;
        }
    std::vector<Engine::Collider*> handVolumes, bucketVolumes;
    hand.GetGameObject().GetComponentsInChildren<Engine::Collider>(handVolumes);
    bucket.GetGameObject().GetComponentsInChildren<Engine::Collider>(bucketVolumes);
    for (const Engine::Collider* paint : bucketVolumes) {
        // Other colliders of the bucket are passed over; only volumes on the paint layer count.
        if (Engine::LayerMask::LayerToName(paint->GetGameObject().Layer) != "Paint")
            continue;
        for (const Engine::Collider* volume : handVolumes)
            if (volume->GetBounds().Intersects(paint->GetBounds()))
                return true;
    }
    return false;
}

// Counts texels that are more than half opaque and within the tolerance on every colour channel,
// ends included: a wanted red of 200 accepts 192 to 208. The alpha test leaves out faint or
// unpainted texels, whatever colour they store.
int TexelsOf(const Engine::Texture& texture, const Engine::Color& color) {
    const Engine::Rgba8 want = Engine::Rgba8::FromColor(color);
    int count = 0;
    for (const Engine::Rgba8 texel : texture.Pixels())
        if (texel.A > 128 && std::abs(texel.R - want.R) <= StoredPaintTolerance &&
            std::abs(texel.G - want.G) <= StoredPaintTolerance &&
            std::abs(texel.B - want.B) <= StoredPaintTolerance)
            ++count;
    return count;
}

TEST(AutoplayPath, TheHandGoesThroughTheLevelsBucketsOnlyAndCarriesNoOtherColour) {
    TempFolder folder;
    std::unique_ptr<Engine::Runtime> game = StartGame(7, folder.Path());
    Engine::Runtime& runtime = *game;
    Engine::HeadlessRunner runner(runtime);
    AutoplayBot bot(runtime);
    // Steps the game by hand instead of through the bot's own Play, so the hand can be inspected
    // after each frame. The bot acts first, so that its input is there for the frame being
    // stepped.
    const auto play = [&] {
        bot.BeforeFrame();
        runner.StepFrame();
    };
    for (int frame = 0; frame < 60 * 30 && bot.CurrentStep() != AutoplayBot::Step::StepOne; ++frame)
        play();
    // The loop also ends when its 1800 frames run out, so the step has to be checked here.
    ASSERT_EQ(bot.CurrentStep(), AutoplayBot::Step::StepOne);

    // The first level colours the first buckets of the row; the rest keep the scene's white.
    const Velto::Data::GameData& data = Velto::Data::DataManager::Instance().Data();
    const Velto::Data::Level* level = data.GetLevelData(GameManager::Instance().GetCurrentGameLevel());
    ASSERT_NE(level, nullptr);
    const std::vector<PaintBucket*> buckets = BucketsInRowOrder(runtime);
    // Splits the row: buckets below this index belong to the level, those from it on must stay
    // untouched. With 3 colours and 5 buckets, 3 and 4 are watched.
    const size_t used = level->PaintColors.size();
    ASSERT_LT(used, buckets.size()) << "the level leaves no bucket alone";
    Hand* hand = Engine::FindFirstObjectOfType<Hand>();
    ASSERT_NE(hand, nullptr);

    std::vector<std::string> touched;
    // Contact is checked on every frame because a brief brush against a bucket would not show in
    // the hand's final position.
    for (int frame = 0; frame < 60 * 60 && bot.CurrentStep() == AutoplayBot::Step::StepOne; ++frame) {
        play();
        for (size_t i = used; i < buckets.size(); ++i)
            if (HandTouches(*hand, *buckets[i]))
                touched.push_back(buckets[i]->GetGameObject().GetName() + " at frame " +
                                  std::to_string(frame));
    }
    ASSERT_NE(bot.CurrentStep(), AutoplayBot::Step::StepOne) << "the hand never reached the step-two zone";
    // The message is evaluated only on failure, so front() is not called on an empty list.
    EXPECT_TRUE(touched.empty()) << "the hand touched a bucket the level leaves alone: " << touched.front();

    std::vector<Engine::PaintableTexture*> layers;
    hand->GetGameObject().GetComponentsInChildren<Engine::PaintableTexture>(layers);
    ASSERT_FALSE(layers.empty());
    for (const Engine::PaintableTexture* layer : layers) {
        for (PaintColorType colorType : level->PaintColors)
            EXPECT_GT(TexelsOf(layer->GetTexture(), *data.GetPaintColor(colorType)), 200)
                << "the hand carries too little of a colour of the level";
        // Catches paint picked up without a recorded touch. It holds only while no colour of the
        // level lies within the tolerance of an unused bucket's colour, since such texels would be
        // counted here too.
        for (size_t i = used; i < buckets.size(); ++i)
            EXPECT_EQ(TexelsOf(layer->GetTexture(), buckets[i]->GetActiveColor()), 0)
                << "the hand carries the colour of " << buckets[i]->GetGameObject().GetName();
    }
    runtime.Quit();
}

} // namespace
