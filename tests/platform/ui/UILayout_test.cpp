#include <gtest/gtest.h>

#include <cmath>

#include "UIFixture.hpp"
#include "platform/ui/UILayout.hpp"

using Engine::Rect;
using Engine::UILayout;
using Engine::Vector2;

namespace {

// Takes the optional itself, so a missing rectangle fails the test instead of being dereferenced.
// The assertion leaves only this helper; the calling test goes on.
void ExpectRect(const std::optional<Rect>& actual, Rect expected) {
    ASSERT_TRUE(actual.has_value());
    EXPECT_NEAR(actual->X, expected.X, 1e-3f);
    EXPECT_NEAR(actual->Y, expected.Y, 1e-3f);
    EXPECT_NEAR(actual->Width, expected.Width, 1e-3f);
    EXPECT_NEAR(actual->Height, expected.Height, 1e-3f);
}

class UILayoutTest : public UITest {
protected:
    void SetScreen(int width, int height) { Runner->SetScreenSize(width, height); }

    // A padded full-screen panel, a badge pinned to its top-right corner and an icon stretched along the
    // badge's left edge: every anchor and pivot case the HUD uses.
    void BuildNested() {
        Engine::GameObject& canvas = AddCanvas("canvas");
        Engine::GameObject& panel = canvas.CreateChild("panel", Engine::TransformKind::Rect);
        Engine::RectTransform& panelRect = *panel.GetRectTransform();
        panelRect.AnchorMin = {0, 0};
        panelRect.AnchorMax = {1, 1};
        // With stretched anchors the size is the anchor span plus this delta: 720 - 40 = 680 and
        // 1280 - 40 = 1240, leaving 20 units on each side.
        panelRect.SizeDelta = {-40, -40};

        Badge = &panel.CreateChild("badge", Engine::TransformKind::Rect);
        Engine::RectTransform& badgeRect = *Badge->GetRectTransform();
        badgeRect.AnchorMin = {1, 1};
        badgeRect.AnchorMax = {1, 1};
        badgeRect.Pivot = {1, 1};
        // The pivot is the badge's own top-right corner, so it lands at (700 - 10, 1260 - 10) =
        // (690, 1250) and the rectangle starts at (590, 1200).
        badgeRect.AnchoredPosition = {-10, -10};
        badgeRect.SizeDelta = {100, 50};

        Icon = &Badge->CreateChild("icon", Engine::TransformKind::Rect);
        Engine::RectTransform& iconRect = *Icon->GetRectTransform();
        iconRect.AnchorMin = {0, 0};
        iconRect.AnchorMax = {0, 1};
        iconRect.Pivot = {0, 0.5f};
        iconRect.AnchoredPosition = {5, 0};
        // The height follows the badge, 50 - 10 = 40, while the width is a plain 20 because both
        // anchors share one x.
        iconRect.SizeDelta = {20, -10};
    }

    Engine::GameObject* Badge = nullptr;
    Engine::GameObject* Icon = nullptr;
};

TEST_F(UILayoutTest, CanvasScalesFromThePortraitReference) {
    struct Case {
        int Width, Height;
        float Match;
        float Scale;
    };
    // The 720x1600 rows tell the blend from a plain average: the ratios are 1 and 1.25, and a
    // match of 0.5 gives sqrt(1 * 1.25) = 1.118034, not 1.125.
    const Case cases[] = {
        {720, 1280, 0.0f, 1.0f},      {720, 1280, 1.0f, 1.0f},  {1080, 1920, 0.0f, 1.5f},
        {1080, 1920, 1.0f, 1.5f},     {720, 1600, 0.0f, 1.0f},  {720, 1600, 1.0f, 1.25f},
        {720, 1600, 0.5f, 1.118034f}, {1440, 1280, 0.0f, 2.0f}, {1440, 1280, 1.0f, 1.0f},
    };
    // One canvas serves every row, so a scale kept from an earlier row would fail.
    Engine::Canvas& canvas = *AddCanvas("canvas").GetComponent<Engine::Canvas>();
    for (const Case& c : cases) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height << " match " << c.Match);
        SetScreen(c.Width, c.Height);
        canvas.MatchWidthOrHeight = c.Match;
        EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-4f);
        Rect area = canvas.ScreenRect();
        EXPECT_NEAR(area.Width, c.Width / c.Scale, 1e-2f);
        EXPECT_NEAR(area.Height, c.Height / c.Scale, 1e-2f);
        Vector2 there = canvas.CanvasToScreen(canvas.ScreenToCanvas({100, 200}));
        EXPECT_NEAR(there.x, 100, 1e-3f);
        EXPECT_NEAR(there.y, 200, 1e-3f);
    }
}

TEST_F(UILayoutTest, AnExpandingCanvasFitsTheWholeReferenceAndGrowsAlongTheLongerSide) {
    Engine::Canvas& canvas = *AddCanvas("canvas").GetComponent<Engine::Canvas>();
    canvas.ScreenMatch = Engine::Canvas::ScreenMatchMode::Expand;
    struct Case {
        int Width, Height;
        float Scale;
        Vector2 Area;
    };
    for (const Case& c :
         {Case{720, 1280, 1.0f, {720, 1280}}, Case{1080, 1920, 1.5f, {720, 1280}},
          Case{1170, 2532, 1.625f, {720, 1558.154f}}, Case{1280, 720, 0.5625f, {2275.556f, 1280}}}) {
        SCOPED_TRACE(testing::Message() << c.Width << "x" << c.Height);
        SetScreen(c.Width, c.Height);
        EXPECT_NEAR(canvas.ScaleFactor(), c.Scale, 1e-4f);
        EXPECT_NEAR(canvas.ScreenRect().Width, c.Area.x, 1e-2f);
        EXPECT_NEAR(canvas.ScreenRect().Height, c.Area.y, 1e-2f);
    }
}

TEST_F(UILayoutTest, ElementsKeepInsideTheSafeAreaUnlessTheySpanTheWholeScreen) {
    BuildNested();
    Engine::GameObject& canvas = *Badge->GetParent()->GetParent();
    Engine::GameObject& backdrop = canvas.CreateChild("backdrop", Engine::TransformKind::Rect);
    Engine::RectTransform& backdropRect = *backdrop.GetRectTransform();
    backdropRect.AnchorMin = {0, 0};
    backdropRect.AnchorMax = {1, 1};
    backdropRect.SizeDelta = {0, 0};
    backdropRect.SpansWholeScreen = true;
    // A notch of 90 pixels at the top of a 1080x1920 screen (60 units), a home indicator of 30 (20 units)
    // and a rounded corner's 15 at the left (10 units).
    SetScreen(1080, 1920);
    Runner->SetSafeArea({90, 0, 30, 15});
    Rect safe = canvas.GetComponent<Engine::Canvas>()->SafeRect();
    EXPECT_NEAR(safe.X, 10, 1e-3f);
    EXPECT_NEAR(safe.Y, 20, 1e-3f);
    EXPECT_NEAR(safe.Width, 710, 1e-3f);
    EXPECT_NEAR(safe.Height, 1200, 1e-3f);
    // The padded panel pads the safe area; the badge at its top-right corner moves down by the notch.
    ExpectRect(UILayout::CanvasRect(*Badge->GetParent()), {30, 40, 670, 1160});
    ExpectRect(UILayout::CanvasRect(*Badge), {590, 1140, 100, 50});
    ExpectRect(UILayout::ScreenRect(backdrop), {0, 0, 1080, 1920});
    // Insets are a frontend's report: negative ones count as none, and ones that would meet leave the
    // middle of the screen.
    Runner->SetSafeArea({-5, -5, -5, -5});
    ExpectRect(UILayout::CanvasRect(*Badge), {590, 1200, 100, 50});
    Runner->SetSafeArea({5000, 0, 5000, 0});
    EXPECT_NEAR(canvas.GetComponent<Engine::Canvas>()->SafeRect().Height, 0.0f, 1e-3f);
}

TEST_F(UILayoutTest, NestedAnchorsAndPivotsPlaceEachRectangle) {
    BuildNested();
    ExpectRect(UILayout::CanvasRect(*Badge->GetParent()), {20, 20, 680, 1240});
    ExpectRect(UILayout::CanvasRect(*Badge), {590, 1200, 100, 50});
    ExpectRect(UILayout::CanvasRect(*Icon), {595, 1205, 20, 40});

    // A taller phone: matching width keeps the horizontal layout and gives the panel more height.
    SetScreen(720, 1600);
    // The panel's top is now at 1580, so the badge starts at 1580 - 10 - 50 = 1520.
    ExpectRect(UILayout::CanvasRect(*Badge), {590, 1520, 100, 50});
    // A larger screen of the same shape: same canvas layout, pixels scaled up.
    SetScreen(1080, 1920);
    ExpectRect(UILayout::CanvasRect(*Badge), {590, 1200, 100, 50});
    ExpectRect(UILayout::ScreenRect(*Badge), {885, 1800, 150, 75});
}

TEST_F(UILayoutTest, LocalScaleAndOffsetMoveTheBranchAroundThePivot) {
    BuildNested();
    Badge->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    // The pivot (690, 1250) stays put while the size halves.
    ExpectRect(UILayout::CanvasRect(*Badge), {640, 1225, 50, 25});
    // The icon shrinks toward the badge's pivot too: its corner was (-95, -45) from it and is now
    // (-47.5, -22.5).
    ExpectRect(UILayout::CanvasRect(*Icon), {642.5f, 1227.5f, 10, 20});

    Badge->GetTransform().SetLocalScale({1, 1, 1});
    Badge->GetTransform().SetLocalPosition({-30, 0, 0});
    // The local position adds to the anchored placement: 590 - 30 = 560.
    ExpectRect(UILayout::CanvasRect(*Badge), {560, 1200, 100, 50});
    ExpectRect(UILayout::CanvasRect(*Icon), {565, 1205, 20, 40});
}

TEST_F(UILayoutTest, ObjectsOutsideACanvasHaveNoRectangle) {
    Engine::GameObject& loose = UIScene().CreateObject("loose", Engine::TransformKind::Rect);
    EXPECT_FALSE(UILayout::CanvasRect(loose).has_value());
    EXPECT_EQ(UILayout::RootCanvasOf(loose), nullptr);
    // A plain transform inside a canvas passes its parent's rectangle through.
    Engine::GameObject& canvas = AddCanvas("canvas");
    Engine::GameObject& group = canvas.CreateChild("group");
    Engine::GameObject& inner = AddRect(group, "inner", {10, 20, 30, 40});
    ExpectRect(UILayout::CanvasRect(inner), {10, 20, 30, 40});
    // At scale 1 the point lies (15, 20) into a 30 x 40 rectangle, its middle.
    std::optional<Vector2> normalized = UILayout::ScreenToNormalized(inner, {25, 40});
    ASSERT_TRUE(normalized.has_value());
    EXPECT_EQ(*normalized, Vector2(0.5f, 0.5f));
}

TEST_F(UILayoutTest, PlacesAnElementOverAScreenPoint) {
    SetScreen(1080, 1920);
    BuildNested();
    // Under a scaled panel, so the move has to undo the parent's scale.
    Badge->GetParent()->GetTransform().SetLocalScale({0.5f, 0.5f, 1.0f});
    ASSERT_TRUE(UILayout::MovePivotTo(*Badge, {300, 900}));
    std::optional<Vector2> pivot = UILayout::PivotScreenPoint(*Badge);
    ASSERT_TRUE(pivot.has_value());
    EXPECT_NEAR(pivot->x, 300, 1e-2f);
    EXPECT_NEAR(pivot->y, 900, 1e-2f);

    // 15 screen pixels are 10 canvas units on this screen and 20 of the badge's own under the panel.
    std::optional<Vector2> local = UILayout::ScreenToLocal(*Badge, {315, 900});
    ASSERT_TRUE(local.has_value());
    EXPECT_NEAR(local->x, 20, 1e-3f);
    EXPECT_NEAR(local->y, 0, 1e-3f);

    // A plain transform has no pivot of its own to move, so the call must return false.
    Engine::GameObject& plain = Badge->CreateChild("plain");
    EXPECT_FALSE(UILayout::MovePivotTo(plain, {0, 0}));
}

} // namespace
