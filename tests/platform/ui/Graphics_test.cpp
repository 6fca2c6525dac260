/*
 * Checks the rules that decide how UI graphics appear: how much of a filled image shows, how group
 * alpha and input flags combine down the tree, when a graphic is visible, and in what order
 * graphics are drawn. The tests build small trees with the fixture's AddCanvas and AddRect, then
 * change one setting at a time and ask the component or the GraphicRegistry for the result. Draw
 * order is compared with hand-written lists, with raycast hits, and with the registry's own
 * pairwise DrawsOver on a large pseudo-random tree. Only the tween test advances frames; the
 * others read the new state straight after each change.
 */
#include <gtest/gtest.h>

#include <random>
#include <string>
#include <vector>

#include "UIFixture.hpp"
#include "platform/tween/Tweens.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/GraphicRegistry.hpp"
#include "platform/ui/Text.hpp"

using Engine::CanvasGroup;
using Engine::Image;
using Engine::Rect;

namespace {

// Adds nothing to UITest but the suite name. GoogleTest constructs a new fixture for each test, so
// UIScene() starts from a null pointer and loads a scene of its own every time.
class GraphicsTest : public UITest {};

TEST_F(GraphicsTest, FillAmountIsClampedAndCutsTheLinearFills) {
    Engine::GameObject& canvas = AddCanvas("canvas");
    Image& image = AddRect(canvas, "bar", {0, 0, 200, 40}).AddComponent<Image>();
    image.Type = Image::ImageType::Filled;
    // Only the first pair spells out its type; the element type is deduced from it and the braced
    // pairs after it convert to that. The values lie below, inside and above the 0 to 1 range.
    for (auto [given, kept] : {std::pair{-0.5f, 0.0f}, {0.3f, 0.3f}, {1.7f, 1.0f}}) {
        image.SetFillAmount(given);
        EXPECT_FLOAT_EQ(image.GetFillAmount(), kept) << given;
    }

    // Deliberately not the bar's own rectangle, which starts at 0, 0: VisibleRect must cut
    // whatever rectangle it is handed and keep that rectangle's offset.
    const Rect element{10, 20, 200, 40};
    image.SetFillAmount(0.25f);
    struct Case {
        Image::FillMethod Method;
        int Origin;
        Rect Visible;
    };
    // A quarter of the 200 width is 50, so a fill from the right starts at 10 + 200 - 50 = 160. A
    // quarter of the 40 height is 10, so a fill from the top starts at 20 + 40 - 10 = 50, with y
    // growing upwards.
    const Case cases[] = {
        {Image::FillMethod::Horizontal, 0, {10, 20, 50, 40}},  // from the left
        {Image::FillMethod::Horizontal, 1, {160, 20, 50, 40}}, // from the right
        {Image::FillMethod::Vertical, 0, {10, 20, 200, 10}},   // from the bottom
        {Image::FillMethod::Vertical, 1, {10, 50, 200, 10}},   // from the top
    };
    for (const Case& c : cases) {
        image.Method = c.Method;
        image.Origin = c.Origin;
        Rect visible = image.VisibleRect(element);
        EXPECT_FLOAT_EQ(visible.X, c.Visible.X);
        EXPECT_FLOAT_EQ(visible.Y, c.Visible.Y);
        EXPECT_FLOAT_EQ(visible.Width, c.Visible.Width);
        EXPECT_FLOAT_EQ(visible.Height, c.Visible.Height);
    }
    // A radial fill is measured as an angle instead of a cut rectangle: a quarter of 180 degrees
    // is 45.
    image.Method = Image::FillMethod::Radial180;
    EXPECT_FLOAT_EQ(image.FillSweepDegrees(), 45.0f);
    // The fill amount is still 0.25 here, but it counts only for the Filled type, so a Simple
    // image keeps its full width.
    image.Type = Image::ImageType::Simple;
    EXPECT_FLOAT_EQ(image.VisibleRect(element).Width, 200.0f);
}

TEST_F(GraphicsTest, GroupAlphaMultipliesDownTheTree) {
    Engine::GameObject& canvas = AddCanvas("canvas");
    CanvasGroup& outer = canvas.AddComponent<CanvasGroup>();
    Engine::GameObject& panel = AddRect(canvas, "panel", {0, 0, 100, 100});
    CanvasGroup& inner = panel.AddComponent<CanvasGroup>();
    Engine::Text& label = AddRect(panel, "label", {0, 0, 50, 20}).AddComponent<Engine::Text>();
    label.SetColor({1, 1, 1, 0.8f});

    outer.SetAlpha(0.5f);
    inner.SetAlpha(0.5f);
    // The label's own alpha times both groups: 0.8 * 0.5 * 0.5 = 0.2. With the inner group clamped
    // to 1 below, 0.8 * 0.5 = 0.4 remains.
    EXPECT_FLOAT_EQ(label.EffectiveColor().A, 0.2f);
    inner.SetAlpha(2.0f); // clamped
    EXPECT_FLOAT_EQ(inner.GetAlpha(), 1.0f);
    EXPECT_FLOAT_EQ(label.EffectiveColor().A, 0.4f);

    inner.SetAlpha(0.5f);
    // The walk up the tree stops at this group, so the outer 0.5 drops out and the inner 0.5 still
    // applies: 0.8 * 0.5 = 0.4.
    inner.IgnoreParentGroups = true;
    EXPECT_FLOAT_EQ(label.EffectiveColor().A, 0.4f);
    // Cleared before the group is disabled, so that the next 0.4 comes from the outer group alone.
    // The number matches the one above, but the other group is now the one left out.
    inner.IgnoreParentGroups = false;
    inner.SetEnabled(false); // a disabled group has no effect
    EXPECT_FLOAT_EQ(label.EffectiveColor().A, 0.4f);

    // The flags combine the same way: any group above saying no wins, up to one that ignores parents.
    inner.SetEnabled(true);
    outer.Interactable = false;
    EXPECT_FALSE(CanvasGroup::IsInteractable(label.GetGameObject()));
    // The outer group still says no, but it is no longer asked: the inner group ignores its
    // parents and is itself interactable.
    inner.IgnoreParentGroups = true;
    EXPECT_TRUE(CanvasGroup::IsInteractable(label.GetGameObject()));
}

TEST_F(GraphicsTest, VisibleOnlyUnderEnabledCanvases) {
    Engine::GameObject& canvas = AddCanvas("canvas");
    Engine::GameObject& nested = AddRect(canvas, "nested", {0, 0, 100, 100});
    Engine::Canvas& nestedCanvas = nested.AddComponent<Engine::Canvas>();
    Image& image = AddRect(nested, "image", {0, 0, 10, 10}).AddComponent<Image>();
    EXPECT_TRUE(image.IsVisible());
    // Each switch is turned back on before the next one goes off, so every failure to show has a
    // single cause: the outer canvas, then the nested one, then the object itself. The nested
    // canvas staying enabled does not save the image from a disabled one above it.
    canvas.GetComponent<Engine::Canvas>()->SetEnabled(false);
    EXPECT_FALSE(image.IsVisible());
    canvas.GetComponent<Engine::Canvas>()->SetEnabled(true);
    nestedCanvas.SetEnabled(false);
    EXPECT_FALSE(image.IsVisible());
    nestedCanvas.SetEnabled(true);
    image.GetGameObject().SetActive(false);
    EXPECT_FALSE(image.IsVisible());

    // A root object with no canvas above it: an enabled image on an active object is still not
    // visible there.
    Engine::GameObject& loose = UIScene().CreateObject("loose", Engine::TransformKind::Rect);
    EXPECT_FALSE(loose.AddComponent<Image>().IsVisible());
}

TEST_F(GraphicsTest, DrawOrderIsSortOrderThenHierarchy) {
    // Created before the HUD, so hierarchy order alone would draw it first; its sort order of 2
    // against 0 has to move it to the end.
    Engine::GameObject& popup = AddCanvas("popup", 2);
    AddRect(popup, "popup-bg", {0, 0, 10, 10}).AddComponent<Image>();
    Engine::GameObject& hud = AddCanvas("hud", 0);
    Engine::GameObject& panel = AddRect(hud, "panel", {0, 0, 10, 10});
    panel.AddComponent<Image>();
    AddRect(panel, "panel-label", {0, 0, 10, 10}).AddComponent<Engine::Text>();
    AddRect(hud, "coin", {0, 0, 10, 10}).AddComponent<Image>();
    // A nested canvas that overrides sorting jumps above the popup; one that does not stays in place.
    Engine::GameObject& badge = AddRect(hud, "badge", {0, 0, 10, 10});
    Engine::Canvas& badgeCanvas = badge.AddComponent<Engine::Canvas>();
    // Has no effect until OverrideSorting is set: in the first list the badge is drawn in its
    // hierarchy place after the coin, although 9 is higher than the popup's 2.
    badgeCanvas.SortOrder = 9;
    AddRect(badge, "badge-icon", {0, 0, 10, 10}).AddComponent<Image>();

    auto names = [] {
        std::vector<std::string> order;
        for (Engine::Graphic* graphic : Engine::GraphicRegistry::Current().InDrawOrder())
            order.push_back(graphic->GetGameObject().GetName());
        return order;
    };
    EXPECT_EQ(names(), (std::vector<std::string>{"panel", "panel-label", "coin", "badge-icon", "popup-bg"}));
    badgeCanvas.OverrideSorting = true;
    EXPECT_EQ(names(), (std::vector<std::string>{"panel", "panel-label", "coin", "popup-bg", "badge-icon"}));
    // Deactivating the panel also takes its child label out of the list, since visibility depends
    // on the whole chain of parents.
    panel.SetActive(false);
    EXPECT_EQ(names(), (std::vector<std::string>{"coin", "popup-bg", "badge-icon"}));
}

TEST_F(GraphicsTest, DrawOrderFollowsTheSceneLoadOrderThenTheBranches) {
    Engine::GameObject& board = AddCanvas("board");
    Engine::GameObject& left = AddRect(board, "left", {0, 0, 10, 10});
    left.AddComponent<Image>();
    Engine::GameObject& leaf = AddRect(left, "left-leaf", {0, 0, 10, 10});
    leaf.AddComponent<Image>();
    AddRect(leaf, "left-leaf-dot", {0, 0, 10, 10}).AddComponent<Image>();
    Engine::GameObject& right = AddRect(board, "right", {0, 0, 10, 10});
    right.AddComponent<Image>();
    // Created last but moved to the front of its siblings, so the expected order can't come from
    // creation order. Within a branch a parent precedes its children, which is why the whole left
    // branch is listed before the next sibling.
    right.GetTransform().SetSiblingIndex(0);
    // A scene loaded later draws over the first at the same sort order, even over what the first scene
    // gets afterwards.
    Image* sheetBackground = nullptr;
    LoadTestScene("later", [&](Engine::Scene& scene) {
        Engine::GameObject& sheet = scene.CreateObject("sheet", Engine::TransformKind::Rect);
        sheet.AddComponent<Engine::Canvas>();
        sheetBackground = &AddRect(sheet, "sheet-bg", {0, 0, 10, 10}).AddComponent<Image>();
    });
    AddRect(board, "late", {0, 0, 10, 10}).AddComponent<Image>();

    std::vector<std::string> order;
    for (Engine::Graphic* graphic : Engine::GraphicRegistry::Current().InDrawOrder())
        order.push_back(graphic->GetGameObject().GetName());
    EXPECT_EQ(order,
              (std::vector<std::string>{"right", "left", "left-leaf", "left-leaf-dot", "late", "sheet-bg"}));
    // The list a caller keeps is refilled, not added to.
    std::vector<Engine::Graphic*> kept(order.size(), nullptr);
    // The list goes in with as many null entries as there are graphics, so appending would leave
    // nulls in front and double the length.
    Engine::GraphicRegistry::Current().InDrawOrder(kept);
    EXPECT_EQ(kept, Engine::GraphicRegistry::Current().InDrawOrder());
    // The event system picks the top-most of overlapping targets by the same order.
    auto hit = [] {
        // Every rectangle here is 10 by 10 with its corner at the origin, so the point 5, 5 lies
        // in all of them and only draw order decides the hit.
        Engine::Graphic* graphic = Engine::EventSystem::Current().Raycast({5, 5});
        return graphic != nullptr ? graphic->GetGameObject().GetName() : std::string("nothing");
    };
    EXPECT_EQ(hit(), "sheet-bg");
    sheetBackground->RaycastTarget = false;
    EXPECT_EQ(hit(), "late");
    // The siblings were right, left, late; moving left to index 2 draws its branch last. The
    // deepest child, drawn last in that branch, then takes the hit from "late".
    left.GetTransform().SetSiblingIndex(2);
    EXPECT_EQ(hit(), "left-leaf-dot");
}

// A tangled interface of two scenes, nested canvases that do and do not override sorting, canvases and
// objects switched off, graphics outside any canvas and siblings moved about: the frame's sort lists
// exactly the visible graphics, each once, and never puts a graphic before one it draws over.
TEST_F(GraphicsTest, DrawOrderAgreesWithDrawsOverOnATangledInterface) {
    // The fixed seed makes each run build the same tree. The standard fixes the output of mt19937
    // but not that of its distributions, hence the plain modulo in pick. Adding, removing or
    // reordering a pick call changes everything drawn after it.
    std::mt19937 random(11);
    auto pick = [&random](int below) { return static_cast<int>(random() % static_cast<unsigned>(below)); };
    std::vector<Engine::GameObject*> objects;
    // Hangs count new objects below root, each under a randomly picked member of the tree so far,
    // which gives both deep and wide branches. The root joins only the local tree, not objects, so
    // the later shuffling and switching off never touch the root canvases directly. Names use the
    // running size of objects and so stay unique across calls.
    auto grow = [&](Engine::GameObject& root, int count) {
        std::vector<Engine::GameObject*> tree{&root};
        for (int i = 0; i < count; ++i) {
            Engine::GameObject& parent = *tree[static_cast<size_t>(pick(static_cast<int>(tree.size())))];
            Engine::GameObject& child = AddRect(parent, "n" + std::to_string(objects.size()), {0, 0, 10, 10});
            if (pick(3) != 0)
                pick(2) == 0 ? static_cast<Engine::Graphic&>(child.AddComponent<Image>())
                             : child.AddComponent<Engine::Text>();
            if (pick(8) == 0) {
                Engine::Canvas& nested = child.AddComponent<Engine::Canvas>();
                nested.SortOrder = pick(4);
                nested.OverrideSorting = pick(2) == 0;
            }
            tree.push_back(&child);
            objects.push_back(&child);
        }
    };
    for (int c = 0; c < 3; ++c)
        grow(AddCanvas("canvas" + std::to_string(c), pick(3)), 60);
    Engine::GameObject& bare = UIScene().CreateObject("bare", Engine::TransformKind::Rect);
    grow(bare, 10);
    LoadTestScene("sheet", [&](Engine::Scene& scene) {
        Engine::GameObject& sheet = scene.CreateObject("sheet", Engine::TransformKind::Rect);
        sheet.AddComponent<Engine::Canvas>().SortOrder = 1;
        grow(sheet, 40);
    });
    for (int i = 0; i < 30; ++i)
        objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))]->GetTransform().SetSiblingIndex(
            pick(4));
    for (int i = 0; i < 6; ++i)
        objects[static_cast<size_t>(pick(static_cast<int>(objects.size())))]->SetActive(false);
    // Only nested canvases are reached here, as the roots are not in the list. The null check
    // comes first, so objects without a canvas use up no random number.
    for (Engine::GameObject* object : objects)
        if (Engine::Canvas* canvas = object->GetComponent<Engine::Canvas>();
            canvas != nullptr && pick(3) == 0)
            canvas->SetEnabled(false);

    Engine::GraphicRegistry& registry = Engine::GraphicRegistry::Current();
    // Twice: the second sort reuses what the first one kept.
    for (int pass = 0; pass < 2; ++pass) {
        SCOPED_TRACE(pass);
        const std::vector<Engine::Graphic*> order = registry.InDrawOrder();
        size_t visible = 0;
        for (const Engine::Ref<Engine::Graphic>& graphic : registry.All())
            visible += graphic.Get() != nullptr && graphic.Get()->IsVisible() ? 1 : 0;
        // Keeps the test from passing on an almost empty interface: with at least 101 visible
        // graphics, the loops below compare 5050 pairs or more.
        ASSERT_GT(visible, 100u);
        EXPECT_EQ(order.size(), visible);
        for (size_t i = 0; i < order.size(); ++i) {
            EXPECT_TRUE(order[i]->IsVisible()) << order[i]->GetGameObject().GetName();
            // Compares every later graphic, not just the next one, so an order that is right only
            // between neighbours is caught. The assertion ends the test at the first wrong pair
            // instead of reporting thousands.
            for (size_t j = i + 1; j < order.size(); ++j)
                ASSERT_FALSE(registry.DrawsOver(*order[i], *order[j]))
                    << order[i]->GetGameObject().GetName() << " is drawn before "
                    << order[j]->GetGameObject().GetName() << ", which it draws over";
        }
        // Moves an object between the passes, so the second one checks sorting after a hierarchy
        // change rather than a plain repeat.
        objects[5]->GetTransform().SetAsLastSibling();
    }
}

TEST_F(GraphicsTest, TweensFadeImagesTextsAndGroups) {
    Engine::GameObject& canvas = AddCanvas("canvas");
    CanvasGroup& group = canvas.AddComponent<CanvasGroup>();
    Image& image = AddRect(canvas, "image", {0, 0, 10, 10}).AddComponent<Image>();
    Engine::Text& label = AddRect(canvas, "label", {0, 0, 10, 10}).AddComponent<Engine::Text>();
    Engine::Tweens::Fade(group, 0.0f, 1.0f);
    Engine::Tweens::Fade(image, 0.5f, 1.0f);
    Engine::Tweens::Fade(label, 0.0f, 0.5f);
    // Stops partway through the group's one-second fade, to show that the alpha passes through
    // values in between instead of jumping to the end.
    Runner->RunFrames(15);
    EXPECT_GT(group.GetAlpha(), 0.0f);
    EXPECT_LT(group.GetAlpha(), 1.0f);
    Runner->RunSeconds(1.0);
    EXPECT_FLOAT_EQ(group.GetAlpha(), 0.0f);
    EXPECT_FLOAT_EQ(image.GetAlpha(), 0.5f);
    EXPECT_FLOAT_EQ(label.GetAlpha(), 0.0f);
    // The group's fade leaves the image's own alpha at 0.5; only the effective colour combines
    // them: 0.5 * 0 = 0.
    EXPECT_FLOAT_EQ(image.EffectiveColor().A, 0.0f);
}

} // namespace
