// The paint layer reaches the screen: stamps show up in the next frame, and the image is sent to the GPU
// once per change, not once per frame or per draw.
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/MeshRenderer.hpp"

using namespace Engine;

namespace {

class PaintingRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        if (IsSkipped())
            return;
        AddMainCamera({0, 0, -5});
        GameObject& hand = GameObject::Create("Hand");
        hand.AddComponent<MeshRenderer>(&Quad, &Skin);
        Layer = &hand.AddComponent<PaintableTexture>(128, 128);
        // The layer took its image when it was added; skin it now and make that the clean state.
        Layer->GetTexture().Fill(Rgba8::FromColor(Color::FromHex("#F6C9A8")));
        Layer->Store();
        Surface = &hand.AddComponent<Paintable>();
    }

    Mesh Quad = Mesh::CreateQuad(2, 2);
    Material Skin{"Skin"};
    PaintableTexture* Layer = nullptr;
    Paintable* Surface = nullptr;
};

TEST_F(PaintingRenderTest, StampedPaintShowsWhereItTouchedAndUploadsOncePerChange) {
    const FrameImage before = RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().TextureUploads, 1);
    RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().TextureUploads, 0) << "an unchanged paint layer was sent again";

    const Vector3 spot(0.4f, -0.3f, 0);
    ASSERT_GT(Surface->Paint(spot, Brush{Color::FromHex("#3A86FF"), 0.25f, 0.3f}), 0);
    // Two stamps in one frame still make one upload.
    ASSERT_GT(Surface->Paint(spot + Vector3(0.05f, 0, 0), Brush{Color::FromHex("#3A86FF"), 0.25f, 0.3f}), 0);
    const FrameImage after = RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().TextureUploads, 1);
    EXPECT_FALSE(Layer->IsDirty());

    const Vector2 painted = Project(spot, 360, 640);
    const Color blue = MeanColor(after, int(painted.x), int(painted.y), 2);
    EXPECT_GT(blue.B, blue.R + 0.3f) << "the stamp's colour is not on screen";
    const Color beforeThere = MeanColor(before, int(painted.x), int(painted.y), 2);
    EXPECT_GT(beforeThere.R, beforeThere.B + 0.1f);
    // Far from the stamp the skin is unchanged.
    const Vector2 clean = Project({-0.6f, 0.6f, 0}, 360, 640);
    EXPECT_LT(Compare(after, before).Mean, 20.0);
    const Color skin = MeanColor(after, int(clean.x), int(clean.y), 2);
    const Color skinBefore = MeanColor(before, int(clean.x), int(clean.y), 2);
    EXPECT_NEAR(skin.R, skinBefore.R, 0.01f);
    EXPECT_NEAR(skin.B, skinBefore.B, 0.01f);

    // Undo brings the clean layer back on screen, again with one upload.
    ASSERT_TRUE(Layer->Undo());
    const FrameImage undone = RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().TextureUploads, 1);
    EXPECT_LT(Compare(undone, before).Mean, 0.01);
}

} // namespace
