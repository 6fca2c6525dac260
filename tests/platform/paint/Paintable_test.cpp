/*
 * Paints a small quad with spherical brushes and compares the texels with values worked out from
 * geometry. A brush is placed in world space: Paint colours the texels whose surface points lie
 * within its radius, blends them into the layer's texture and returns how many changed. The
 * fixture supplies the mesh, material, layer and paintable surface, and a test that rewrites the
 * mesh marks it as changed before painting. Undo brings back the last stored image, which for the
 * fixture's layer is at first the blank one. The decal tests reach the same painting through
 * physics steps instead of direct calls.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <cmath>
#include <cstdlib>
#include <vector>

#include "EngineFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/MonoBehaviour.hpp"
#include "platform/Objects.hpp"
#include "platform/paint/PaintDecal.hpp"
#include "platform/paint/Paintable.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/physics/BoxCollider.hpp"
#include "platform/physics/Rigidbody.hpp"
#include "platform/render/MeshRenderer.hpp"

using namespace Engine;

namespace {

// Texels per side. Many texel indices and distances below are worked out for 64 and do not follow
// a change here.
constexpr int Size = 64;
const Color Red{1, 0, 0, 1};
const Rgba8 White{255, 255, 255, 255};

// A 1 x 1 quad facing -z, centred on the origin, with a 64 x 64 white paint layer.
class PaintableTest : public EngineTest {
protected:
    // The renderer is given the address of Quad, so tests that rewrite Quad change the very mesh
    // being painted. Layer and Surface point to components that belong to the object.
    PaintableTest() : Quad(Mesh::CreateQuad(1, 1)) {
        GameObject& object = GameObject::Create("hand");
        object.AddComponent<MeshRenderer>(&Quad, &Skin);
        Layer = &object.AddComponent<PaintableTexture>(Size, Size);
        Surface = &object.AddComponent<Paintable>();
    }
    // World point of a texel's centre on the untransformed quad.
    static Vector3 TexelPoint(int x, int y) {
        // The half step goes from a texel's corner to its centre, and - 0.5 shifts 0..1 to the
        // centred quad: texel 32 gives 32.5 / 64 - 0.5 = 0.0078. The origin thus lies on the
        // corner between four texels, not on a texel centre.
        return {(x + 0.5f) / Size - 0.5f, (y + 0.5f) / Size - 0.5f, 0};
    }
    Rgba8 Pixel(int x, int y) const { return Layer->GetTexture().GetPixel(x, y); }

    Mesh Quad;
    Material Skin{"Skin"};
    PaintableTexture* Layer = nullptr;
    Paintable* Surface = nullptr;
};

TEST_F(PaintableTest, HardBrushPaintsExactlyTheTexelsWithinItsRadius) {
    const Vector3 centre(0.1f, -0.05f, 0);
    const Brush brush{Red, 0.2f, 0.0f};
    const int changed = Surface->Paint(centre, brush);

    int inside = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const bool within = glm::length(TexelPoint(x, y) - centre) < brush.Radius;
            inside += within ? 1 : 0;
            ASSERT_EQ(Pixel(x, y), (within ? Rgba8{255, 0, 0, 255} : White)) << "texel " << x << "," << y;
        }
    }
    // The layer was white and the paint is opaque red, so each texel within the radius counts as
    // changed.
    EXPECT_EQ(changed, inside);
    // Checks the count apart from the per-texel test: a disc of radius 0.2 covers about 0.1257 of
    // the quad, or 515 of 4096 texels. The margin of 12 allows for the stepped rim.
    EXPECT_NEAR(inside, 3.14159f * 0.2f * 0.2f * Size * Size, 12.0f);
}

TEST_F(PaintableTest, MarksStayRoundOnTheSurfaceWhateverTheUvLayout) {
    // UV = M * (world xy + 0.5) + offset; each layout turns, mirrors, squashes or shears the image, so a
    // round mark on the surface is some other shape in the texture.
    struct Layout {
        const char* Name;
        glm::mat2 M;
        Vector2 Offset;
    };
    // glm::mat2 takes its values column by column, so "turned" sends (x, y) to (-y, x), and the
    // offset of 1 brings u back into 0..1. "squashed" uses only u from 0.25 to 0.75, which leaves
    // texels that no part of the surface maps to.
    const Layout layouts[] = {
        {"turned", glm::mat2(0, 1, -1, 0), {1, 0}},
        {"mirrored", glm::mat2(-1, 0, 0, 1), {1, 0}},
        {"squashed", glm::mat2(0.5f, 0, 0, 1), {0.25f, 0}},
        {"sheared", glm::mat2(0.7f, 0, 0.3f, 1), {0, 0}},
    };
    const Vector3 centre(0.1f, -0.05f, 0);
    const Brush brush{Red, 0.2f, 0.0f};
    for (const Layout& layout : layouts) {
        for (size_t i = 0; i < Quad.Positions.size(); ++i)
            Quad.Uvs[i] = layout.M * (Vector2(Quad.Positions[i]) + 0.5f) + layout.Offset;
        Quad.MarkChanged();
        // Returns to the blank image, so the mark of the previous layout is not counted against
        // this one.
        Layer->Undo();
        Surface->Paint(centre, brush);
        // The check goes the other way from painting: it takes each texel back to its surface
        // point and measures the distance there, where the mark has to be round.
        const glm::mat2 inverse = glm::inverse(layout.M);
        int wrong = 0;
        for (int y = 0; y < Size; ++y) {
            for (int x = 0; x < Size; ++x) {
                const Vector2 uv((x + 0.5f) / Size, (y + 0.5f) / Size);
                const Vector2 world = inverse * (uv - layout.Offset) - 0.5f;
                // Texels off the quad must stay white. In "squashed", u = 0.1 maps back to x =
                // (0.1 - 0.25) / 0.5 - 0.5 = -0.8, outside the surface.
                const bool onQuad = std::abs(world.x) <= 0.5f && std::abs(world.y) <= 0.5f;
                const float distance = glm::length(world - Vector2(centre));
                // So close to the rim, rounding may put a texel on either side, so it is not
                // judged.
                if (std::abs(distance - brush.Radius) < 1e-3f)
                    continue;
                const bool within = onQuad && distance < brush.Radius;
                wrong += Pixel(x, y) == (within ? Rgba8{255, 0, 0, 255} : White) ? 0 : 1;
            }
        }
        EXPECT_EQ(wrong, 0) << layout.Name;
    }
}

TEST_F(PaintableTest, HalfStrengthPaintIsEvenAcrossTheQuadsDiagonal) {
    // The quad's two triangles share the diagonal that texel centres (i, i) lie on; they must be painted
    // once, like their neighbours.
    Surface->Paint({0, 0, 0}, Brush{Color{0, 0, 1, 0.5f}, 0.3f, 0.0f});
    // This texel lies off the diagonal and well inside the brush, so it shows what a single blend
    // gives: red and green drop from 255 to 128. A second blend would bring them to about 64.
    const Rgba8 expected = Pixel(40, 32);
    EXPECT_EQ(expected, (Rgba8{128, 128, 255, 255}));
    for (int i = 24; i < 40; ++i)
        EXPECT_EQ(Pixel(i, i), expected) << "diagonal texel " << i;
}

TEST_F(PaintableTest, SoftHalfStrengthPaintIsBlendedOnceOnEveryEdgeAndCornerOfAFineGrid) {
    // An 8 x 8 grid of quads whose lines run through texel centres (columns and rows 8, 16, ... and every
    // cell's diagonal), so many texels lie on two triangles' shared edge or on a corner six triangles
    // share. Each must be blended once: as the brush's falloff at its own distance says, not darker.
    Mesh& grid = Quad;
    grid.Positions.clear();
    grid.Normals.clear();
    grid.Uvs.clear();
    grid.Indices.clear();
    // Inner lines pass through texel centres: k = 1 gives 8.5 / 64, the centre of texel 8. The
    // outer lines stay at 0 and 1 so that the grid still covers the whole quad.
    auto line = [](int k) { return k == 0 ? 0.0f : k == 8 ? 1.0f : (8.0f * k + 0.5f) / Size; };
    for (int y = 0; y <= 8; ++y) {
        for (int x = 0; x <= 8; ++x) {
            grid.Positions.emplace_back(line(x) - 0.5f, line(y) - 0.5f, 0.0f);
            grid.Normals.emplace_back(0, 0, -1);
            grid.Uvs.emplace_back(line(x), line(y));
        }
    }
    for (uint32_t y = 0; y < 8; ++y) {
        for (uint32_t x = 0; x < 8; ++x) {
            // A row has 9 corners, so a + 9 is the corner above a. Both triangles contain a and d,
            // which makes a-d the shared diagonal, and both are wound the same way, towards -z
            // like the normals.
            const uint32_t a = y * 9 + x, b = a + 1, c = a + 9, d = c + 1;
            grid.Indices.insert(grid.Indices.end(), {a, d, b, a, c, d});
        }
    }
    Quad.MarkChanged();
    const Vector3 centre(0.03f, -0.02f, 0);
    const Brush brush{Color{0, 0, 1, 0.5f}, 0.3f, 0.6f};
    Surface->Paint(centre, brush);

    int onLines = 0;
    for (int y = 0; y < Size; ++y) {
        for (int x = 0; x < Size; ++x) {
            const float strength = brush.Falloff(glm::length(TexelPoint(x, y) - centre));
            // One blend towards blue takes half of the falloff from red and green. At full
            // strength this gives 255 - 128 = 127, while the layer holds 128, hence the tolerance
            // of 1 below.
            const int expected = 255 - static_cast<int>(std::lround(255.0f * 0.5f * strength));
            const int off = std::abs(Pixel(x, y).R - expected);
            EXPECT_LE(off, 1) << "texel " << x << "," << y;
            EXPECT_EQ(Pixel(x, y).G, Pixel(x, y).R);
            // Counts the painted texels on grid lines or cell diagonals, so that the test cannot
            // pass without having covered shared edges.
            if (strength > 0.0f && (x % 8 == 0 || y % 8 == 0 || x % 8 == y % 8))
                ++onLines;
        }
    }
    EXPECT_GT(onLines, 300) << "the brush covers many texels on shared edges";
    EXPECT_EQ(Pixel(32, 32), (Rgba8{128, 128, 255, 255})) << "the core is painted at half strength";
}

TEST_F(PaintableTest, SoftEdgeFadesFromFullColourAtTheCoreToNothingAtTheRim) {
    // The brush sits on a texel centre with a radius of 16 texels, so distances along row 32 are
    // whole texels. Texel 35 is 3 away, inside the 4-texel core; texel 48 is 16 away, exactly on
    // the radius, and gets nothing.
    Surface->Paint(TexelPoint(32, 32), Brush{Red, 16.0f / Size, 0.75f});
    EXPECT_EQ(Pixel(32, 32), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(35, 32), (Rgba8{255, 0, 0, 255})) << "inside the hard core (a quarter of the radius)";
    int previous = 0;
    for (int x = 36; x < 48; ++x) {
        // Red paint removes green from white, so more green means less paint, and it may not drop
        // on the way out.
        const int green = Pixel(x, 32).G;
        EXPECT_GE(green, previous) << "x " << x;
        previous = green;
    }
    // Halfway along the radius the value must be a real mixture, which a hard edge would not give.
    EXPECT_GT(Pixel(40, 32).G, 10);
    EXPECT_LT(Pixel(40, 32).G, 245);
    EXPECT_EQ(Pixel(48, 32), White);
}

TEST_F(PaintableTest, BrushAboveTheSurfacePaintsOnlyWhatItsSphereReaches) {
    // The quad is 0.3 away and the radius is 0.25, so the sphere does not touch it and the count
    // is 0.
    EXPECT_EQ(Surface->Paint({0, 0, -0.3f}, Brush{Red, 0.25f, 0.0f}), 0);
    EXPECT_EQ(Layer->GetTexture().GetPixel(32, 32), White);

    // At height 0.16 a radius of 0.2 cuts the quad in a disc of radius 0.12.
    Surface->Paint({0, 0, -0.16f}, Brush{Red, 0.2f, 0.0f});
    // The disc's radius of 0.12 is 7.7 texels. Along the row, the centre of texel 38 is 6.5 texels
    // from the origin and that of texel 41 is 9.5.
    EXPECT_EQ(Pixel(32 + 6, 32), (Rgba8{255, 0, 0, 255}));
    EXPECT_EQ(Pixel(32 + 9, 32), White);
}

TEST_F(PaintableTest, MovedObjectIsPaintedWhereItIsNow) {
    Surface->Paint(TexelPoint(10, 50), Brush{Red, 0.05f, 0.0f});
    const std::vector<Rgba8> atOrigin = Layer->GetTexture().Pixels();
    ASSERT_TRUE(Layer->Undo());

    Transform& transform = Surface->GetTransform();
    transform.SetPosition({3, 1, 2});
    transform.SetEulerAngles({0, 90, 30});
    Surface->Paint(transform.TransformPoint(TexelPoint(10, 50)), Brush{Red, 0.05f, 0.0f});
    // Exact equality can hold despite the rounding of the rotation because no texel centre is near
    // the rim: the radius is 3.2 texels, and the nearest centres lie 3.16 and 3.61 texels from the
    // middle.
    EXPECT_EQ(Layer->GetTexture().Pixels(), atOrigin);
}

TEST_F(PaintableTest, StoreAndUndoRestoreTheImageExactlyAndMarkItDirty) {
    Surface->Paint({0.2f, 0.2f, 0}, Brush{Color{0.2f, 0.7f, 0.1f, 0.8f}, 0.2f, 0.6f});
    Layer->Store();
    const std::vector<Rgba8> stored = Layer->GetTexture().Pixels();
    // Cleared here and again before the undo, so that each later dirty check can only be met by
    // the step just before it.
    Layer->ClearDirty();

    Surface->Paint({-0.1f, 0, 0}, Brush{Red, 0.3f, 0.5f});
    EXPECT_TRUE(Layer->IsDirty());
    EXPECT_NE(Layer->GetTexture().Pixels(), stored);
    Layer->ClearDirty();
    const uint64_t version = Layer->GetTexture().GetVersion();

    ASSERT_TRUE(Layer->Undo());
    EXPECT_EQ(Layer->GetTexture().Pixels(), stored);
    EXPECT_TRUE(Layer->IsDirty());
    // Undo changes pixels like painting does, so the version has to rise for anything that
    // compares versions to notice.
    EXPECT_GT(Layer->GetTexture().GetVersion(), version);
    ASSERT_TRUE(Layer->Undo()) << "the stored state stays for the next level";
    EXPECT_EQ(Layer->GetTexture().Pixels(), stored);
}

TEST_F(PaintableTest, UndoWithoutAStoredStateChangesNothing) {
    GameObject& object = GameObject::Create("flat");
    object.AddComponent<MeshRenderer>(&Quad, &Skin);
    PaintableTexture texture(8, 8);
    // The option is turned off on a separate layer and the component is then made from it, so it
    // is already off when the component is added.
    texture.StoreOnAwake = false;
    auto& layer = object.AddComponent<PaintableTexture>(texture);
    auto& surface = object.AddComponent<Paintable>();
    surface.Paint({0, 0, 0}, Brush{Red, 0.2f, 0.0f});
    const std::vector<Rgba8> painted = layer.GetTexture().Pixels();
    EXPECT_FALSE(layer.Undo());
    EXPECT_EQ(layer.GetTexture().Pixels(), painted);
}

TEST_F(PaintableTest, PaintLayerShowsThroughTheRenderersOwnMaterialAndStartsFromItsTexture) {
    Texture checker(2, 2, Rgba8{10, 20, 30, 255});
    checker.SetPixel(1, 1, Rgba8{200, 0, 0, 255});
    Material handMaterial("Hand", Color{}, &checker);
    GameObject& object = GameObject::Create("hand2");
    auto& renderer = object.AddComponent<MeshRenderer>(&Quad, &Skin);
    renderer.SetSharedMaterial(&handMaterial, 1);
    // The last argument picks material slot 1, so slot 0 has to keep its own material.
    auto& layer = object.AddComponent<PaintableTexture>(4, 4, 1);

    EXPECT_EQ(renderer.GetRenderMaterial(1)->GetMainTexture(), &layer.GetTexture());
    EXPECT_EQ(handMaterial.GetMainTexture(), &checker) << "the asset keeps its texture";
    EXPECT_EQ(renderer.GetSharedMaterial(0), &Skin);
    EXPECT_EQ(layer.GetTexture().GetPixel(0, 0), (Rgba8{10, 20, 30, 255}));
    // The 4 x 4 layer is filled from a 2 x 2 texture, so its far corner takes the colour of source
    // pixel (1, 1).
    EXPECT_EQ(layer.GetTexture().GetPixel(3, 3), (Rgba8{200, 0, 0, 255}));
}

TEST_F(PaintableTest, CopyOfAPaintedObjectKeepsThePaintButPaintsOnItsOwn) {
    Surface->Paint({0.2f, 0.2f, 0}, Brush{Red, 0.1f, 0.0f});
    const std::vector<Rgba8> original = Layer->GetTexture().Pixels();
    GameObject& copy = Instantiate(Surface->GetGameObject());
    auto* copiedLayer = copy.GetComponent<PaintableTexture>();
    ASSERT_NE(copiedLayer, nullptr);
    ASSERT_NE(&copiedLayer->GetTexture(), &Layer->GetTexture());
    EXPECT_EQ(copiedLayer->GetTexture().Pixels(), original);
    // The copy's renderer must show the copy's own texture. If it still pointed at the first
    // object's layer, new paint on the copy would not be seen.
    EXPECT_EQ(copy.GetComponent<MeshRenderer>()->GetRenderMaterial()->GetMainTexture(),
              &copiedLayer->GetTexture());

    copy.GetComponent<Paintable>()->Paint({-0.2f, -0.2f, 0}, Brush{Red, 0.1f, 0.0f});
    EXPECT_EQ(Layer->GetTexture().Pixels(), original);
    EXPECT_NE(copiedLayer->GetTexture().Pixels(), original);
    EXPECT_EQ(Surface->GetComponent<MeshRenderer>()->GetRenderMaterial()->GetMainTexture(),
              &Layer->GetTexture());
}

TEST_F(PaintableTest, ObjectWithoutAMeshCannotBePainted) {
    GameObject& object = GameObject::Create("ghost");
    object.AddComponent<PaintableTexture>(8, 8);
    auto& surface = object.AddComponent<Paintable>();
    // The object has a layer but no renderer, hence no surface to find texels on. The call is made
    // twice to show that the error is not repeated.
    EXPECT_EQ(surface.Paint({0, 0, 0}, Brush{Red, 1.0f, 0.0f}), 0);
    EXPECT_EQ(surface.Paint({0, 0, 0}, Brush{Red, 1.0f, 0.0f}), 0);
    EXPECT_EQ(Logs.Count(LogLevel::Error, "'ghost' cannot be painted"), 1) << "said once, not every step";
}

TEST_F(PaintableTest, DecalPaintsWhatItTouchesEachPhysicsStepOnly) {
    GameObject& bucket = GameObject::Create("bucket");
    bucket.GetTransform().SetPosition({0.3f, 0.3f, 0});
    auto& decal = bucket.AddComponent<PaintDecal>(Color{0, 1, 0, 1}, 0.1f, 0.0f);
    GameObject& far = GameObject::Create("far bucket");
    far.GetTransform().SetPosition({5, 0, 0});
    far.AddComponent<PaintDecal>(Color{0, 0, 1, 1}, 0.5f, 0.0f);

    // Texel 51 has its centre at 0.3047, almost on the bucket at 0.3; texel 58 is at 0.4141, about
    // 0.114 away and past the radius of 0.1.
    const Vector3 near = TexelPoint(51, 51);
    const Vector3 outside = TexelPoint(58, 51);
    ASSERT_LT(glm::length(near - bucket.GetTransform().GetPosition()), 0.1f);
    ASSERT_GT(glm::length(outside - bucket.GetTransform().GetPosition()), 0.1f);
    EXPECT_EQ(Pixel(51, 51), White) << "no paint before a physics step";

    // One frame is shorter than a physics step and may run none; two frames together hold at least
    // one.
    Runner->StepFrame();
    Runner->StepFrame();
    EXPECT_EQ(Pixel(51, 51), (Rgba8{0, 255, 0, 255}));
    EXPECT_EQ(Pixel(58, 51), White);
    EXPECT_EQ(Pixel(5, 5), White);

    decal.SetEnabled(false);
    // The new colour makes the check meaningful: more green on a green texel would not show, but
    // blue would.
    decal.SetColor(Color{0, 0, 1, 1});
    Runner->RunFrames(3);
    EXPECT_EQ(Pixel(51, 51), (Rgba8{0, 255, 0, 255})) << "a disabled decal paints nothing";
}

// Counts the fixed steps the frame loop runs.
class FixedStepCounter final : public MonoBehaviour {
public:
    void FixedUpdate() override { ++Steps; }
    int Steps = 0;
};

TEST_F(PaintableTest, HalfStrengthDecalBlendsOncePerPhysicsStepAndUndoRestoresTheImage) {
    const std::vector<Rgba8> clean = Layer->GetTexture().Pixels();
    const FixedStepCounter& counter = GameObject::Create("clock").AddComponent<FixedStepCounter>();
    GameObject& bucket = GameObject::Create("bucket");
    bucket.GetTransform().SetPosition(TexelPoint(20, 20));
    bucket.AddComponent<PaintDecal>(Color{0, 1, 0, 0.5f}, 0.08f, 0.0f);

    // Each stamp halves the way to green, so the red left in a texel counts the stamps it got: 255, 128,
    // 64, ... Frames are 1/60 s and steps 0.02 s, so some frames run no step and must add no stamp.
    bool sawFrameWithoutStep = false;
    for (int frame = 0; frame < 9; ++frame) {
        const int before = counter.Steps;
        Runner->StepFrame();
        sawFrameWithoutStep = sawFrameWithoutStep || counter.Steps == before;
        // Shifting 256 follows the rounded halving of 255: one step gives 128, two give 64, three
        // give 32. Zero steps is a separate case because 256 is not a value a channel can hold.
        const int expectedRed = counter.Steps == 0 ? 255 : 256 >> counter.Steps;
        EXPECT_EQ(Pixel(20, 20).R, expectedRed) << "after " << counter.Steps << " physics steps";
        EXPECT_EQ(Pixel(20, 20).G, 255);
    }
    // Nine frames last 0.15 s, room for several steps. With too few of them, the halving would
    // hardly be tested.
    ASSERT_GE(counter.Steps, 5);
    EXPECT_TRUE(sawFrameWithoutStep);
    EXPECT_EQ(Pixel(20, 20 + 8), White) << "beyond the decal's radius";

    // No Store was called here, so undo goes back to the image stored at set-up, across several
    // stamps at once.
    ASSERT_TRUE(Layer->Undo());
    EXPECT_EQ(Layer->GetTexture().Pixels(), clean) << "undo returns every texel the decal touched";
}

TEST_F(PaintableTest, DecalWithAColliderPaintsTheObjectsInContactAtTheirNearestPoint) {
    // The hand gets a thin box around its quad and a body; the paint is a trigger volume beside it.
    GameObject& hand = Surface->GetGameObject();
    hand.AddComponent<BoxCollider>(Vector3(1, 1, 0.02f));
    hand.AddComponent<Rigidbody>().IsKinematic = true;
    GameObject& paint = GameObject::Create("paint");
    // The paint box spans x from 0.45 to 0.95 and so overlaps the hand's edge at 0.5. Its centre
    // is 0.2 from that edge, beyond the brush radius of 0.1, so paint can land only if the brush
    // is placed at the contact point.
    paint.GetTransform().SetPosition({0.7f, 0.0f, 0});
    paint.AddComponent<BoxCollider>(Vector3(0.5f, 0.5f, 0.5f), true);
    paint.AddComponent<PaintDecal>(Color{0, 1, 0, 1}, 0.1f, 0.0f);

    Runner->RunFrames(3);
    // The hand's nearest point to the decal is the middle of its right edge.
    EXPECT_EQ(Pixel(Size - 1, 32), (Rgba8{0, 255, 0, 255}));
    // Texel 56 has its centre at x = 0.383, about 0.117 from the edge.
    EXPECT_EQ(Pixel(Size - 8, 32), White) << "beyond the brush radius from the contact point";
    EXPECT_EQ(Pixel(32, 32), White);

    paint.GetTransform().SetPosition({3, 0, 0});
    // Undone after the paint has moved away, so that any green found after the next frames must be
    // new.
    Layer->Undo();
    Runner->RunFrames(3);
    EXPECT_EQ(Pixel(Size - 1, 32), White) << "out of contact, no paint";
}

} // namespace
