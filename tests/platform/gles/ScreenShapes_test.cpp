// Screens of every shape: the picture fills the target edge to edge, the camera keeps the portrait
// framing's width on taller screens, and the interface anchors to the edges inside the safe area.
#include <gtest/gtest.h>

#include <cmath>
#include <optional>

#include "RenderFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/gles/PrimitiveMeshes.hpp"
#include "platform/gles/WorldPass.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/Image.hpp"

using namespace Engine;

namespace {

const Color Sky = Color::FromHex("#D7E3FC");
const Color Marker = Color::FromHex("#E056FD");
const Color TopStrip{0.0f, 0.8f, 0.0f, 1.0f};
const Color BottomStrip{0.0f, 0.0f, 0.9f, 1.0f};

// The columns or rows (inclusive pixel range) where a test holds, or none.
struct Span {
    int Low = 0, High = -1;
    bool Empty() const { return High < Low; }
    float Centre() const { return (Low + High) * 0.5f; }
};

// The columns and rows where a test holds.
struct Box {
    Span Columns, Rows;
};

template <class Test> Box Bounds(const FrameImage& image, Test&& test) {
    Box box{{image.Width, -1}, {image.Height, -1}};
    for (int y = 0; y < image.Height; ++y)
        for (int x = 0; x < image.Width; ++x)
            if (test(image.At(x, y))) {
                box.Columns = {std::min(box.Columns.Low, x), std::max(box.Columns.High, x)};
                box.Rows = {std::min(box.Rows.Low, y), std::max(box.Rows.High, y)};
            }
    return box;
}

bool IsMarker(const Rgba8& p) {
    return p.R > 120 && p.B > 120 && p.G < 90;
}
bool IsTopStrip(const Rgba8& p) {
    return p.G > 150 && p.R < 60 && p.B < 60;
}
bool IsBottomStrip(const Rgba8& p) {
    return p.B > 150 && p.R < 60 && p.G < 60;
}

class ScreenShapeTest : public RenderTest {
protected:
    // A table seen from above at an angle, a magenta marker near its right edge, and a camera framed
    // for the portrait phone.
    void BuildWorld() {
        Camera& camera = AddMainCamera({0, 6, -6}, {45, 0, 0});
        camera.FieldOfView = 50.0f;
        camera.KeepWidthAtAspect = 9.0f / 16.0f;
        camera.BackgroundColor = Sky;
        GameObject& sun = GameObject::Create("Sun");
        sun.GetTransform().SetEulerAngles({50, 30, 0});
        sun.AddComponent<Light>();
        AddMesh("Table", TableMesh, TableLook, {0, -0.1f, 0});
        AddMesh("Marker", MarkerMesh, MarkerLook, MarkerPosition);
    }
    void AddMesh(const char* name, Mesh& mesh, Material& material, Vector3 position) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshRenderer>(&mesh, &material);
    }
    // A HUD-like canvas that keeps the reference whole: a strip at the top and one at the bottom.
    void BuildInterface() {
        GameObject& root = GameObject::Create("Hud", TransformKind::Rect);
        root.AddComponent<Canvas>().ScreenMatch = Canvas::ScreenMatchMode::Expand;
        AddStrip(root, "Top", {0.5f, 1.0f}, {0, -40}, TopStrip);
        AddStrip(root, "Bottom", {0.5f, 0.0f}, {0, 40}, BottomStrip);
    }
    void AddStrip(GameObject& root, const char* name, Vector2 anchor, Vector2 position, Color color) {
        GameObject& strip = root.CreateChild(name, TransformKind::Rect);
        RectTransform& rect = *strip.GetRectTransform();
        rect.AnchorMin = rect.AnchorMax = anchor;
        rect.AnchoredPosition = position;
        rect.SizeDelta = StripSize;
        strip.AddComponent<Image>().SetColor(color);
    }

    static constexpr Vector2 StripSize{200, 60};
    const Vector3 MarkerPosition{2.0f, 0.4f, 0.0f};
    Mesh TableMesh = PrimitiveMeshes::Box({6, 0.2f, 6});
    Mesh MarkerMesh = PrimitiveMeshes::Box({0.6f, 0.6f, 0.6f});
    Material TableLook{"Table", Color::FromHex("#E8B98A")};
    Material MarkerLook{"Marker", Marker};
};

TEST_F(ScreenShapeTest, EveryShapeIsFilledEdgeToEdgeAndKeepsThePortraitWidthInView) {
    BuildWorld();
    const FrameImage portrait = RenderFrame(360, 640);
    const Box portraitBox = Bounds(portrait, IsMarker);
    const Span portraitMarker = portraitBox.Columns;
    ASSERT_FALSE(portraitMarker.Empty()) << "the marker is in the portrait view";
    const float portraitCentre = portraitMarker.Centre() / 360.0f;
    const float portraitHeight = static_cast<float>(portraitBox.Rows.High - portraitBox.Rows.Low);

    struct Case {
        int Width, Height;
        // Where the marker's centre is across the screen, as a fraction of its width: as on the
        // portrait phone when taller, nearer the middle when wider (more world at the sides).
        float CentreLow, CentreHigh;
    };
    for (const Case c : {Case{1170, 2532, portraitCentre - 0.01f, portraitCentre + 0.01f},
                         Case{1280, 720, 0.5f, 0.5f + (portraitCentre - 0.5f) * 0.5f}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        const FrameImage image = RenderFrame(c.Width, c.Height);
        // The top corners and the middle of the top edge look at the sky, the bottom ones at the table:
        // nothing dark around the picture.
        for (const int x : {1, c.Width / 2, c.Width - 2}) {
            const Color top = MeanColor(image, x, c.Height - 2, 1);
            EXPECT_NEAR(top.R, Sky.R, 0.03f) << "top edge at x " << x;
            EXPECT_NEAR(top.B, Sky.B, 0.03f) << "top edge at x " << x;
            EXPECT_GT(Luminance(MeanColor(image, x, 1, 1)), 0.35f) << "bottom edge at x " << x;
        }
        for (const int y : {1, c.Height / 2, c.Height - 2})
            for (const int x : {0, c.Width - 1})
                EXPECT_GT(Luminance(MeanColor(image, x, y, 0)), 0.35f) << "side edge at " << x << ", " << y;
        const Span marker = Bounds(image, IsMarker).Columns;
        ASSERT_FALSE(marker.Empty());
        const float centre = marker.Centre() / static_cast<float>(c.Width);
        EXPECT_GE(centre, c.CentreLow);
        EXPECT_LE(centre, c.CentreHigh);
    }
    // On the tall screen the view opened up and down: the marker takes a smaller share of the height.
    const FrameImage tall = RenderFrame(1170, 2532);
    const Span tallRows = Bounds(tall, IsMarker).Rows;
    EXPECT_LT((tallRows.High - tallRows.Low) / 2532.0f, portraitHeight / 640.0f * 0.9f);
}

TEST_F(ScreenShapeTest, TheInterfaceKeepsItsSizeAndAnchorsToTheEdgesInsideTheSafeArea) {
    BuildInterface();
    struct Case {
        int Width, Height;
        SafeAreaInsets Insets;
    };
    for (const Case c :
         {Case{360, 640, {}}, Case{1170, 2532, {141, 0, 102, 0}}, Case{1280, 720, {0, 44, 21, 44}}}) {
        SCOPED_TRACE(std::to_string(c.Width) + "x" + std::to_string(c.Height));
        Runner->SetSafeArea(c.Insets);
        const FrameImage image = RenderFrame(c.Width, c.Height);
        // The whole 720x1280 layout fits the screen at the size it has on a portrait phone.
        const float scale = std::min(c.Width / 720.0f, c.Height / 1280.0f);
        const Box topBox = Bounds(image, IsTopStrip);
        const Span top = topBox.Rows;
        const Span bottom = Bounds(image, IsBottomStrip).Rows;
        ASSERT_FALSE(top.Empty());
        ASSERT_FALSE(bottom.Empty());
        // Rows count from the bottom: the top strip ends 10 units below the safe area's top edge, the
        // bottom strip starts 10 units above its bottom edge.
        EXPECT_NEAR(c.Height - 1 - top.High, c.Insets.Top + 10 * scale, 2.0f);
        EXPECT_NEAR(bottom.Low, c.Insets.Bottom + 10 * scale, 2.0f);
        const Span topColumns = topBox.Columns;
        EXPECT_NEAR(topColumns.High - topColumns.Low + 1, StripSize.x * scale, 2.0f);
        EXPECT_NEAR(topColumns.Centre(), (c.Width - 1) * 0.5f, 1.5f);
    }
}

class ScreenProjection : public EngineTest {};

TEST_F(ScreenProjection, ATouchOnATallScreenHitsTheWorldPointTheRendererDrawsThere) {
    GameObject& object = GameObject::Create("Camera");
    object.GetTransform().SetPosition({0.5f, 10.0f, -8.0f});
    object.GetTransform().SetEulerAngles({50, 4, 0});
    Camera& camera = object.AddComponent<Camera>();
    camera.FieldOfView = 50.0f;
    camera.KeepWidthAtAspect = 9.0f / 16.0f;
    for (const Vector2 screen : {Vector2{1170, 2532}, Vector2{720, 1280}, Vector2{1280, 720}}) {
        const ViewMatrices view = WorldPass::MatricesFor(camera, screen.x / screen.y);
        for (const Vector3 world : {Vector3{0, 0, 0}, Vector3{-2.4f, 0, 1.5f}, Vector3{2.4f, 0.5f, -2.0f}}) {
            SCOPED_TRACE(std::to_string(screen.x) + " wide, point " + std::to_string(world.x));
            // Where the renderer draws the point, in screen pixels from the bottom-left corner.
            const Vector4 clip = view.ViewProjection * Vector4(world, 1.0f);
            const Vector2 drawn = (Vector2(clip.x, clip.y) / clip.w + 1.0f) * 0.5f * screen;
            const Vector3 projected = camera.WorldToScreenPoint(world, screen);
            EXPECT_NEAR(projected.x, drawn.x, 0.5f);
            EXPECT_NEAR(projected.y, drawn.y, 0.5f);
            // A touch there: the ray passes through the point.
            const Ray ray = camera.ScreenPointToRay(drawn, screen);
            const Vector3 toPoint = world - ray.Origin;
            const Vector3 off = toPoint - ray.Direction * glm::dot(toPoint, ray.Direction);
            EXPECT_LT(glm::length(off), 0.01f);
        }
    }
}

} // namespace
