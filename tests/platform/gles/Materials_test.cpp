// Renderers sharing a material asset can each change their own copy, and a texture shared by several
// renderers is sent to the GPU once per change however many draw it.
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

} // namespace
