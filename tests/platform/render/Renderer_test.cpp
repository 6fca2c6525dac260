/*
 * Tests how renderers share and copy materials, how they enter and leave the render world's list,
 * and how sprite alpha is set. A renderer draws the shared material until someone asks for its
 * own; that request makes a private copy, which it draws from then on. Editing the copy must never
 * reach the shared asset or another renderer. The fixture holds one texture and one material that
 * the material tests build their renderers from.
 */
#include <gtest/gtest.h>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Objects.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/RenderWorld.hpp"
#include "platform/render/SpriteRenderer.hpp"

using namespace Engine;

namespace {

class RendererTest : public EngineTest {
protected:
    // Declared before the material, which keeps a pointer to it: members are built in this order
    // and destroyed in reverse.
    Texture Canvas{4, 4};
    Material Shared{"Canvas", Color{0.5f, 0.5f, 0.5f, 1}, &Canvas};
};

TEST_F(RendererTest, GetMaterialMakesOneCopyPerRendererAndLeavesTheAssetAlone) {
    auto& first = GameObject::Create("first").AddComponent<MeshRenderer>(nullptr, &Shared);
    auto& second = GameObject::Create("second").AddComponent<MeshRenderer>(nullptr, &Shared);

    Material* own = first.GetMaterial();
    ASSERT_NE(own, nullptr);
    EXPECT_NE(own, &Shared);
    EXPECT_EQ(first.GetMaterial(), own) << "the copy is made once";
    EXPECT_EQ(own->GetName(), "Canvas (Instance)");
    EXPECT_EQ(own->GetMainTexture(), &Canvas);

    own->SetColor(Color{1, 0, 0, 1});
    Texture painted(2, 2);
    own->SetMainTexture(&painted);
    EXPECT_EQ(Shared.GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(Shared.GetMainTexture(), &Canvas);
    // The renderer keeps both: the shared slot still names the asset while the render material is
    // the private copy.
    EXPECT_EQ(first.GetSharedMaterial(), &Shared);
    EXPECT_EQ(first.GetRenderMaterial(), own);
    EXPECT_EQ(second.GetRenderMaterial(), &Shared) << "the other renderer still draws the asset";
}

TEST_F(RendererTest, SetSharedDropsTheCopyAndSetMaterialGivesAFreshCopy) {
    auto& renderer = GameObject::Create("r").AddComponent<MeshRenderer>(nullptr, &Shared);
    renderer.GetMaterial()->SetColor(Color{0, 1, 0, 1});
    Material other("Other", Color{0, 0, 1, 1});

    renderer.SetSharedMaterial(&other);
    // The green copy made above is gone, otherwise it would still be the one drawn.
    EXPECT_EQ(renderer.GetRenderMaterial(), &other);

    // Slot 1 does not exist yet, so setting it grows the list from one to two. Unlike
    // SetSharedMaterial, this puts a copy in the slot, while the shared entry still names the
    // asset.
    renderer.SetMaterial(&Shared, 1);
    ASSERT_EQ(renderer.GetMaterialCount(), 2);
    Material* slotOne = renderer.GetRenderMaterial(1);
    EXPECT_NE(slotOne, &Shared);
    EXPECT_EQ(slotOne->GetColor(), Shared.GetColor());
    slotOne->SetColor(Color{1, 1, 0, 1});
    EXPECT_EQ(Shared.GetColor(), (Color{0.5f, 0.5f, 0.5f, 1}));
    EXPECT_EQ(renderer.GetSharedMaterial(1), &Shared);
}

TEST_F(RendererTest, OutOfRangeSlotLogsAndReturnsNone) {
    auto& renderer = GameObject::Create("hand").AddComponent<MeshRenderer>(nullptr, &Shared);
    // The renderer has a single material, so 0 is the only valid slot.
    EXPECT_EQ(renderer.GetMaterial(1), nullptr);
    EXPECT_TRUE(Logs.Contains(LogLevel::Error, "material slot 1 is out of range on 'hand'"));
}

TEST_F(RendererTest, CopiesOfATemplateGetTheirOwnMaterialCopy) {
    GameObject& original = GameObject::Create("template");
    auto& renderer = original.AddComponent<MeshRenderer>(nullptr, &Shared);
    // Gives the template a private copy before it is instantiated, so there is an edited copy to
    // duplicate.
    renderer.GetMaterial()->SetColor(Color{0, 1, 0, 1});

    GameObject& copy = Instantiate(original);
    auto* copied = copy.GetComponent<MeshRenderer>();
    ASSERT_NE(copied, nullptr);
    ASSERT_NE(copied->GetRenderMaterial(), renderer.GetRenderMaterial());
    // The new object starts with the template's edited green, not the grey of the shared asset,
    // and later edits stay on its own side.
    EXPECT_EQ(copied->GetRenderMaterial()->GetColor(), (Color{0, 1, 0, 1}));
    copied->GetMaterial()->SetColor(Color{1, 1, 1, 1});
    EXPECT_EQ(renderer.GetRenderMaterial()->GetColor(), (Color{0, 1, 0, 1}));
}

TEST_F(RendererTest, WorldListsFollowEnableAndActivation) {
    GameObject& object = GameObject::Create("sprite");
    auto& sprite = object.AddComponent<SpriteRenderer>();
    auto& world = Runtime->Service<RenderWorld>();
    ASSERT_EQ(world.GetRenderers().size(), 1u);
    EXPECT_TRUE(sprite.IsVisible());

    sprite.ForceRenderingOff = true;
    EXPECT_FALSE(sprite.IsVisible());
    object.SetActive(false);
    EXPECT_TRUE(world.GetRenderers().empty());
    object.SetActive(true);
    // ForceRenderingOff is still set here, so a hidden renderer stays listed: the list follows
    // activation, and IsVisible has to be asked separately.
    EXPECT_EQ(world.GetRenderers().size(), 1u);
    Destroy(&object);
    // Destroy is given a frame to take effect, whereas SetActive above changed the list at once.
    Runner->StepFrame();
    EXPECT_TRUE(world.GetRenderers().empty());
}

TEST_F(RendererTest, SpriteAlphaIsClampedAndKeepsTheTint) {
    auto& sprite =
        GameObject::Create("animal").AddComponent<SpriteRenderer>(nullptr, Color{1, 0.5f, 0.25f, 0});
    sprite.SetAlpha(0.4f);
    EXPECT_EQ(sprite.GetColor(), (Color{1, 0.5f, 0.25f, 0.4f}));
    sprite.SetAlpha(3.0f);
    // 3.0 is clamped to 1 and, below, -1.0 to 0.
    EXPECT_FLOAT_EQ(sprite.GetAlpha(), 1.0f);
    sprite.SetAlpha(-1.0f);
    EXPECT_FLOAT_EQ(sprite.GetAlpha(), 0.0f);
}

} // namespace
