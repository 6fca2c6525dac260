// Renderers sharing a material asset can each change their own copy, a texture shared by several
// renderers is sent to the GPU once per change however many draw it, and every material slot of a
// renderer is drawn, the later ones over the earlier.
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"

using namespace Engine;

namespace {

class MaterialRenderTest : public RenderTest {
protected:
    MeshRenderer& AddQuad(const char* name, float x) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition({x, 0, 0});
        return object.AddComponent<MeshRenderer>(&Quad, &Shared);
    }
    Mesh Quad = Mesh::CreateQuad(1.5f, 1.5f);
    Texture Pattern{4, 4, {255, 255, 255, 255}};
    Material Shared{"Shared", Color::FromHex("#3BB273"), &Pattern};
};

TEST_F(MaterialRenderTest, OwnCopyRecoloursOneRendererAndSharedTextureUploadsOnce) {
    AddMainCamera({0, 0, -5});
    AddQuad("Left", -1.0f);
    MeshRenderer& right = AddQuad("Right", 1.0f);
    right.GetMaterial()->SetColor(Color::FromHex("#FF9F1C"));

    FrameImage image = RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().TextureUploads, 1);
    const Vector2 left = Project({-1.0f, 0, 0}, 360, 640);
    const Vector2 rightPoint = Project({1.0f, 0, 0}, 360, 640);
    const Color green = MeanColor(image, int(left.x), int(left.y));
    const Color orange = MeanColor(image, int(rightPoint.x), int(rightPoint.y));
    EXPECT_GT(green.G, green.R + 0.2f) << "the shared asset was changed by the other renderer's copy";
    EXPECT_GT(orange.R, orange.B + 0.4f);
    EXPECT_EQ(Shared.GetColor(), Color::FromHex("#3BB273"));

    // Both draw the same texture (the copy shares it): one change, one upload, both show it.
    Pattern.Fill({40, 40, 40, 255});
    Pattern.MarkChanged();
    image = RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().TextureUploads, 1);
    EXPECT_LT(Luminance(MeanColor(image, int(left.x), int(left.y))), Luminance(green) * 0.4f);
    EXPECT_LT(Luminance(MeanColor(image, int(rightPoint.x), int(rightPoint.y))), Luminance(orange) * 0.4f);
}

// A layer texture clear everywhere except the given half (right: u >= 0.5, top: v >= 0.5), where it is
// the colour.
Texture HalfLayer(bool rightHalf, const Color& color) {
    Texture layer(8, 8, {0, 0, 0, 0});
    for (int y = 0; y < 8; ++y)
        for (int x = 0; x < 8; ++x)
            if ((rightHalf ? x : y) >= 4)
                layer.SetPixel(x, y, Rgba8::FromColor(color));
    layer.MarkChanged();
    return layer;
}

TEST_F(MaterialRenderTest, LaterSlotsDrawOverTheFirstWherePaintedAndLeaveTheRestAsItWas) {
    AddMainCamera({0, 0, -5});
    // Drawn before the painted quad and nearer the camera: no layer may show through it.
    GameObject& front = GameObject::Create("Front");
    front.GetTransform().SetPosition({0.5f, -0.5f, -1.0f});
    Mesh small = Mesh::CreateQuad(0.3f, 0.3f);
    Material orange{"Orange", Color::FromHex("#FF9F1C")};
    front.AddComponent<MeshRenderer>(&small, &orange);
    MeshRenderer& painted = AddQuad("Painted", 0.0f);
    const Vector2 topLeft = Project({-0.4f, 0.4f, 0}, 360, 640);
    const Vector2 topRight = Project({0.4f, 0.4f, 0}, 360, 640);
    const Vector2 bottomLeft = Project({-0.4f, -0.4f, 0}, 360, 640);
    const Vector2 bottomRight = Project({0.4f, -0.1f, 0}, 360, 640);
    const Vector2 covered = Project({0.5f, -0.5f, -1.0f}, 360, 640);
    const auto at = [](const FrameImage& image, Vector2 point) {
        return MeanColor(image, int(point.x), int(point.y), 1);
    };

    const FrameImage bare = RenderFrame();
    const int bareDraws = Renderer->LastFrame().DrawCalls;

    Texture blueLayer = HalfLayer(true, Color::FromHex("#3A86FF"));
    Texture redLayer = HalfLayer(false, Color::FromHex("#F25F5C"));
    Material blue{"Blue", Color{}, &blueLayer};
    Material red{"Red", Color{}, &redLayer};
    painted.SetSharedMaterial(&blue, 1);
    painted.SetSharedMaterial(&red, 2);
    // An empty slot has nothing to draw.
    painted.SetSharedMaterial(nullptr, 3);
    const FrameImage layered = RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().DrawCalls, bareDraws + 2) << "not one more draw per filled slot";

    const Color clear = at(layered, bottomLeft);
    const Color clearBefore = at(bare, bottomLeft);
    EXPECT_NEAR(clear.R, clearBefore.R, 0.01f) << "clear texels of the layers changed the base";
    EXPECT_NEAR(clear.G, clearBefore.G, 0.01f);
    EXPECT_NEAR(clear.B, clearBefore.B, 0.01f);
    const Color blueShown = at(layered, bottomRight);
    EXPECT_GT(blueShown.B, blueShown.R + 0.3f) << "the second slot's paint is not on screen";
    // The third slot lies over the second where both are painted, and over the base where only it is.
    for (const Vector2& point : {topRight, topLeft}) {
        const Color redShown = at(layered, point);
        EXPECT_GT(redShown.R, redShown.B + 0.2f) << "the third slot is not drawn over the slots before it";
    }
    const Color front0 = at(bare, covered);
    const Color front1 = at(layered, covered);
    EXPECT_NEAR(front1.R, front0.R, 0.01f) << "a layer showed through the nearer quad";
    EXPECT_NEAR(front1.B, front0.B, 0.01f);
}

} // namespace
