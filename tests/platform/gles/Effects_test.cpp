// Particles and lines are drawn over the world; the frame counters count what was issued.
#include <gtest/gtest.h>

#include "RenderFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleLook.hpp"
#include "platform/render/ParticleSystem.hpp"

using namespace Engine;

namespace {

// Measures the draw calls of an empty world first, so that a test can count just what its own
// objects add.
class EffectsRenderTest : public RenderTest {
protected:
    void SetUp() override {
        RenderTest::SetUp();
        // A skip in the base SetUp only returns from that function, so this one has to leave by
        // itself before it draws.
        if (IsSkipped())
            return;
        AddMainCamera({0, 0, -10});
        // The sky and the final copy: the two draws of an empty world.
        RenderFrame();
        EmptyFrameDraws = Renderer->LastFrame().DrawCalls;
    }
    int EmptyFrameDraws = 0;
};

TEST_F(EffectsRenderTest, ParticlesAreSoftDiscsThatFadeAtTheEndOfTheirLife) {
    GameObject& object = GameObject::Create("Confetti");
    ParticleSystem& system = object.AddComponent<ParticleSystem>();
    // With no emission over time and no speed, the single particle from Emit stays at the origin,
    // where the pixels are read.
    system.RateOverTime = 0;
    system.StartSpeed = 0;
    system.StartLifetime = 1.0f;
    system.StartSize = 1.5f;
    system.StartColor = Color::FromHex("#E056FD");
    system.Emit(1);
    FrameImage image = RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().DrawCalls, EmptyFrameDraws + 1);
    const Vector2 centre = Project({0, 0, 0}, 360, 640);
    const Color core = MeanColor(image, int(centre.x), int(centre.y), 1);
    EXPECT_NEAR(core.R, 0xE0 / 255.0f, 0.03f);
    EXPECT_NEAR(core.G, 0x56 / 255.0f, 0.03f);
    // Soft rim: partway out the colour is already blending into the sky.
    const Vector2 rim = Project({0.68f, 0, 0}, 360, 640);
    const Color edge = MeanColor(image, int(rim.x), int(rim.y), 0);
    EXPECT_GT(edge.G, core.G + 0.1f);

    // Near the end of its life the particle is fainter than it was.
    Runner->RunSeconds(0.85);
    image = RenderFrame();
    // If the particle had already died, plain sky would satisfy the check below; 0.85 s of its 1 s
    // life must leave it alive.
    ASSERT_EQ(system.GetParticleCount(), 1);
    const Color faded = MeanColor(image, int(centre.x), int(centre.y), 1);
    EXPECT_GT(faded.G, core.G + 0.2f);
}

TEST_F(EffectsRenderTest, ConfettiTumblesAndSparksAddLight) {
    const char* colours[] = {"#F25F5C", "#3A86FF", "#3BB273", "#FFD23F", "#E056FD", "#2EC4E6"};
    GameObject& confettiObject = GameObject::Create("Confetti");
    confettiObject.GetTransform().SetPosition({0, 1.5f, 0});
    ParticleSystem& confetti = confettiObject.AddComponent<ParticleSystem>();
    confettiObject.AddComponent<ParticleLook>(ParticleLook::ParticleShape::Confetti);
    confetti.RateOverTime = 0;
    confetti.RandomSeed = 7; // the same burst whichever tests ran before
    confetti.StartLifetime = 10.0f;
    confetti.StartSpeed = FloatRange(2.0f, 4.0f);
    confetti.ConeAngle = 60;
    confetti.StartSize = 0.35f;
    confetti.GravityModifier = 0.2f;
    for (const char* colour : colours) {
        // The colour is set before each burst, giving 8 pieces in each of 6 colours: 48 in one
        // system and one draw.
        confetti.StartColor = Color::FromHex(colour);
        confetti.Emit(8);
    }
    GameObject& sparkObject = GameObject::Create("Sparks");
    sparkObject.GetTransform().SetPosition({0, -2.0f, 0});
    ParticleSystem& sparks = sparkObject.AddComponent<ParticleSystem>();
    sparkObject.AddComponent<ParticleLook>(ParticleLook::ParticleShape::Spark);
    sparks.RateOverTime = 0;
    sparks.StartSpeed = 0;
    sparks.StartLifetime = 10.0f;
    sparks.StartSize = 1.2f;
    sparks.StartColor = Color::FromHex("#FFC93C");
    sparks.Emit(1);
    Runner->RunSeconds(0.5);
    FrameImage image = RenderFrame();
    // The reference is compared before the second spark is emitted, since that changes the
    // picture.
    ExpectMatchesReference(image, "particles");
    // Two systems, one draw each.
    EXPECT_EQ(Renderer->LastFrame().DrawCalls, EmptyFrameDraws + 2);
    EXPECT_GT(DistinctColors(image, 0, 320, 360, 640), 20) << "the confetti pieces are missing";

    // A second spark on the first brightens it: sparks add up instead of covering each other.
    const Vector2 centre = Project({0, -2.0f, 0}, 360, 640);
    // Brightness is compared beside the centre, because a bright centre may have little room left
    // to rise.
    const Vector2 halo = Project({0.35f, -2.0f, 0}, 360, 640);
    const float one = Luminance(MeanColor(image, int(halo.x), int(halo.y), 1));
    // Speed 0 puts the new spark on top of the old one.
    sparks.Emit(1);
    image = RenderFrame();
    const float two = Luminance(MeanColor(image, int(halo.x), int(halo.y), 1));
    EXPECT_GT(two, one + 0.01f);
    EXPECT_GT(Luminance(MeanColor(image, int(centre.x), int(centre.y), 1)), 0.9f);
}

TEST_F(EffectsRenderTest, LineRibbonRunsFromItsStartColourToItsEndColour) {
    GameObject& object = GameObject::Create("Trail");
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.SetPositions({{-2, 0, 0}, {0, 0.5f, 0}, {2, 0, 0}});
    line.StartWidth = line.EndWidth = 0.3f;
    line.StartColor = Color::FromHex("#F25F5C");
    line.EndColor = Color::FromHex("#2EC4E6");
    const FrameImage image = RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().DrawCalls, EmptyFrameDraws + 1);
    // The first segment rises from y = 0 at x = -2 to y = 0.5 at x = 0, so at x = -1.8 the middle
    // of the ribbon is at 0.2 / 2 x 0.5 = 0.05. The end point mirrors it.
    const Vector2 start = Project({-1.8f, 0.05f, 0}, 360, 640);
    const Vector2 end = Project({1.8f, 0.05f, 0}, 360, 640);
    const Color a = MeanColor(image, int(start.x), int(start.y), 1);
    const Color b = MeanColor(image, int(end.x), int(end.y), 1);
    EXPECT_GT(a.R, a.B + 0.3f);
    EXPECT_GT(b.B, b.R + 0.3f);
    // Above the ribbon there is only sky.
    const Vector2 above = Project({-1.8f, 1.0f, 0}, 360, 640);
    // Blue tells the two apart well: 0xD9 in the sky against 0x5C in the ribbon's start colour.
    EXPECT_NEAR(MeanColor(image, int(above.x), int(above.y), 1).B, Color::FromHex("#FFE5D9").B, 0.05f);
}

TEST_F(EffectsRenderTest, HiddenRenderersAndInactiveObjectsAddNoDraws) {
    GameObject& object = GameObject::Create("Trail");
    // No positions are set here, so the one extra draw expected below depends on a new line having
    // something to draw by default.
    LineRenderer& line = object.AddComponent<LineRenderer>();
    line.ForceRenderingOff = true;
    RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().DrawCalls, EmptyFrameDraws);
    line.ForceRenderingOff = false;
    RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().DrawCalls, EmptyFrameDraws + 1);
    // This switches off the whole object while the renderer's own flag stays false, so either one
    // alone must be enough to drop the draw.
    object.SetActive(false);
    RenderFrame();
    EXPECT_EQ(Renderer->LastFrame().DrawCalls, EmptyFrameDraws);
}

} // namespace
