/*
 * Follows game objects through the shared pool: a template is copied on its first request, copies
 * are handed out, freed back under the pool's own object and handed out again. Pools are found by
 * the template's name, so the name on a copy also decides where it returns. Destruction takes
 * effect as frames advance, which is why several tests step a frame between an action and its
 * check. The last tests free copies through a component that is copied along with the template.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "core/AutoRecycle.hpp"
#include "core/GamePool.hpp"
#include "core/TypeName.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/Time.hpp"

using namespace Engine;
using Velto::Pool::AutoRecycle;
using Velto::Pool::GamePool;

namespace {

class GamePoolTest : public EngineTest {
protected:
    // The tag and the position away from the origin make the template distinguishable from its
    // copies: a copy shows whose template it came from by its tag, and it must not inherit the
    // position.
    GamePoolTest() {
        Coin = &GameObject::Create("Coin");
        Coin->Tag = "first";
        Coin->GetTransform().SetPosition({3, 4, 5});
    }

    // A free copy meets three conditions at once: switched off, parented to the pool's object, and
    // at local zero, which puts it at the pool's far-off position.
    static bool IsFree(const GameObject& object) {
        return !object.IsActiveSelf() && object.GetParent() == &GamePool::Instance().GetGameObject() &&
               object.GetTransform().GetLocalPosition() == Vector3(0);
    }

    GameObject* Coin;
};

TEST_F(GamePoolTest, FirstRequestPreparesCopiesNamedLikeTheTemplate) {
    GamePool& pool = GamePool::Instance();
    EXPECT_EQ(Velto::Core::TypeName<GamePool>(), "Velto.Pool.GamePool");
    EXPECT_EQ(pool.GetGameObject().GetName(), "[GAME POOL]");
    EXPECT_EQ(pool.GetTransform().GetPosition(), Vector3(-1000));

    // Four copies are prepared and one of them is handed out, so three remain under the pool.
    GameObject* copy = pool.Get(Coin, 4);
    ASSERT_NE(copy, nullptr);
    EXPECT_NE(copy, Coin);
    EXPECT_EQ(copy->GetName(), "Coin");
    EXPECT_TRUE(copy->IsActiveInHierarchy());
    EXPECT_EQ(copy->GetParent(), nullptr);
    EXPECT_EQ(copy->GetTransform().GetPosition(), Vector3(0)) << "stands at the origin until moved";
    const auto& waiting = pool.GetGameObject().Children();
    ASSERT_EQ(waiting.size(), 3u);
    for (const auto& other : waiting) {
        EXPECT_EQ(other->GetName(), "Coin");
        EXPECT_TRUE(IsFree(*other));
    }
    // Later requests take waiting copies; the size argument only counted the first time.
    for (int i = 0; i < 3; ++i)
        pool.Get(Coin, 10);
    EXPECT_TRUE(pool.GetGameObject().Children().empty());
    // Nothing is waiting any more, so this request has to make a new copy, which gets the plain
    // template name as well.
    GameObject* grown = pool.Get(Coin);
    ASSERT_NE(grown, nullptr);
    EXPECT_EQ(grown->GetName(), "Coin");
}

TEST_F(GamePoolTest, FreedCopyWaitsUnderThePoolAndComesBackNext) {
    GamePool& pool = GamePool::Instance();
    GameObject* copy = pool.Get(Coin);
    copy->GetTransform().SetPosition({7, 7, 7});
    pool.Free(copy);
    Runner->StepFrame();
    // The reference shows whether the object survived the frame, so the raw pointer is used only
    // after that is known.
    Ref<GameObject> kept = copy;
    ASSERT_FALSE(kept.IsAbsent());
    EXPECT_TRUE(IsFree(*copy));
    EXPECT_EQ(pool.Get(Coin), copy);
}

TEST_F(GamePoolTest, TemplatesSharingANameShareTheFirstTemplatesPool) {
    GamePool& pool = GamePool::Instance();
    GameObject& other = GameObject::Create("Coin");
    other.Tag = "second";
    pool.Get(Coin);
    // Five requests outnumber the copies left waiting, so the loop covers newly made copies too,
    // and they also come from the first template.
    for (int i = 0; i < 5; ++i) {
        GameObject* copy = pool.Get(&other);
        ASSERT_NE(copy, nullptr);
        EXPECT_EQ(copy->Tag, "first");
    }
}

TEST_F(GamePoolTest, FreeDestroysWhatThePoolDidNotHandOut) {
    GamePool& pool = GamePool::Instance();
    GameObject* renamed = pool.Get(Coin);
    // The pool looks up the current name on return, so renaming a handed-out copy cuts it off from
    // its pool.
    renamed->SetName("Coin spent");
    GameObject& stranger = GameObject::Create("Coin");
    GameObject& unknown = GameObject::Create("Gem");
    struct Case {
        const char* What;
        Ref<GameObject> Object;
    };
    const Case cases[] = {
        {"renamed copy", renamed}, {"same name, not handed out", &stranger}, {"no pool", &unknown}};
    for (const Case& c : cases)
        pool.Free(c.Object);
    // Freeing null is accepted and does nothing.
    pool.Free(nullptr);
    Runner->StepFrame();
    for (const Case& c : cases)
        EXPECT_TRUE(c.Object.IsAbsent()) << c.What;
    // Without a size argument the first request prepares three copies. One went out and was
    // renamed, so two still wait.
    EXPECT_EQ(pool.GetGameObject().Children().size(), 2u) << "the waiting copies are untouched";
}

TEST_F(GamePoolTest, AbsentTemplatesAndDestroyedCopiesYieldNothingOrAFreshCopy) {
    GamePool& pool = GamePool::Instance();
    EXPECT_EQ(pool.Get(nullptr), nullptr);

    // A size of 1 leaves nothing waiting after this request, so the next one makes the spare.
    pool.Get(Coin, 1);
    GameObject* spare = pool.Get(Coin);
    pool.Free(spare);
    // A waiting copy destroyed behind the pool's back is skipped.
    Destroy(spare);
    Runner->StepFrame();
    // The pool still lists the destroyed spare at this point and must pass over it instead of
    // returning it.
    GameObject* fresh = pool.Get(Coin);
    ASSERT_NE(fresh, nullptr);
    EXPECT_FALSE(fresh->IsMarkedForDestroy());
    EXPECT_TRUE(fresh->IsActiveInHierarchy());

    // With its template gone the pool has nothing left to copy.
    Destroy(Coin);
    Runner->StepFrame();
    // The new object has the right name, but the name leads to the existing pool, whose template
    // is gone, so the request gives null.
    GameObject& sameName = GameObject::Create("Coin");
    EXPECT_EQ(pool.Get(&sameName), nullptr);
}

TEST_F(GamePoolTest, AutoRecycleWithoutDelayFreesInTheSameFrame) {
    // The component has to be on the template before the first request, because the copies are
    // made from it then.
    Coin->AddComponent<AutoRecycle>(0.0f);
    GameObject* copy = GamePool::Instance().Get(Coin);
    AutoRecycle* recycle = copy->GetComponent<AutoRecycle>();
    ASSERT_NE(recycle, nullptr) << "the component is copied with its template";
    uint64_t frame = Time::GetFrameCount();
    recycle->Recycle();
    EXPECT_EQ(Time::GetFrameCount(), frame);
    EXPECT_TRUE(IsFree(*copy));
}

TEST_F(GamePoolTest, AutoRecycleDelayRunsOnScaledGameTime) {
    Coin->AddComponent<AutoRecycle>(0.5f);
    GameObject* copy = GamePool::Instance().Get(Coin);
    Time::SetTimeScale(0.5f);
    copy->GetComponent<AutoRecycle>()->Recycle();
    // 0.9 s at half speed is 0.45 s of game time, below the 0.5 s delay. The further 0.2 s brings
    // it to 0.55 s, and the copy is freed.
    Runner->RunSeconds(0.9);
    EXPECT_TRUE(copy->IsActiveInHierarchy()) << "0.45 s of game time have passed";
    Runner->RunSeconds(0.2);
    EXPECT_TRUE(IsFree(*copy));
    EXPECT_EQ(GamePool::Instance().Get(Coin), copy);
}

} // namespace
