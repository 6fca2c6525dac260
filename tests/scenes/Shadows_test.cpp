// The soft shadows of step one's table: the hand and every bucket cast one that lies on the table top
// under them, and the hand's goes with the hand wherever it is dragged.
#include <gtest/gtest.h>

#include <algorithm>
#include <vector>

#include "PelloGameFixture.hpp"
#include "paint/Hand.hpp"
#include "paint/PaintBucket.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/BlobShadow.hpp"
#include "scenes/TableStage.hpp"

namespace {

using ShadowsTest = PelloGameTest;

// The shadow the renderer draws for the object: enabled, in the renderer's list, on the table top, and
// wide enough to show round it.
void ExpectCastsShadow(Engine::Runtime& runtime, const Engine::GameObject& object, float atLeastRadius) {
    SCOPED_TRACE(object.GetName());
    const Engine::BlobShadow* shadow = object.GetComponent<Engine::BlobShadow>();
    ASSERT_NE(shadow, nullptr) << "casts no shadow";
    EXPECT_TRUE(shadow->IsActiveAndEnabled());
    const std::vector<Engine::BlobShadow*> drawn = runtime.Service<Engine::BlobShadowList>().GetShadows();
    EXPECT_NE(std::find(drawn.begin(), drawn.end(), shadow), drawn.end()) << "the renderer does not see it";
    EXPECT_FLOAT_EQ(shadow->GroundPoint().y, 0.0f) << "not on the table top";
    EXPECT_GE(shadow->EffectiveRadius(), atLeastRadius);
    EXPECT_GT(shadow->EffectiveOpacity(), 0.2f);
    // Under the object, nudged away from the light by no more than a fraction of its size.
    const Engine::Vector3 position = object.GetTransform().GetPosition();
    EXPECT_NEAR(shadow->GroundPoint().x, position.x, 0.25f);
    EXPECT_NEAR(shadow->GroundPoint().z, position.z, 0.25f);
}

TEST_F(ShadowsTest, TheHandAndEveryBucketCastAShadowAndTheHandsFollowsIt) {
    ASSERT_TRUE(RunUntilGameBegins());
    std::vector<PaintBucket*> buckets;
    for (const auto& root : Runtime->Scenes().GetSceneByName(Pello::GameScene::Name)->GetRootObjects())
        root->GetComponentsInChildren<PaintBucket>(buckets);
    ASSERT_EQ(buckets.size(), static_cast<size_t>(Pello::TableStage::BucketCount));
    for (const PaintBucket* bucket : buckets)
        ExpectCastsShadow(*Runtime, bucket->GetGameObject(), 0.6f);

    Hand* hand = Engine::FindFirstObjectOfType<Hand>();
    ASSERT_NE(hand, nullptr);
    ExpectCastsShadow(*Runtime, hand->GetGameObject(), 0.5f);
    const Engine::BlobShadow& shadow = *hand->GetGameObject().GetComponent<Engine::BlobShadow>();
    const Engine::Vector3 start = shadow.GroundPoint();
    // Moved over the table as a drag moves it: through its body, the physics step carrying it along.
    auto* body = hand->GetGameObject().GetComponent<Engine::Rigidbody>();
    ASSERT_NE(body, nullptr);
    const Engine::Vector3 moved = body->GetPosition() + Engine::Vector3(1.5f, 0.0f, 0.8f);
    body->SetPosition(moved);
    Runner->RunFrames(2);
    ASSERT_NEAR(hand->GetTransform().GetPosition().x, moved.x, 0.01f);
    EXPECT_NEAR(shadow.GroundPoint().x - start.x, 1.5f, 0.01f);
    EXPECT_NEAR(shadow.GroundPoint().z - start.z, 0.8f, 0.01f);
    ExpectCastsShadow(*Runtime, hand->GetGameObject(), 0.5f);
}

} // namespace
