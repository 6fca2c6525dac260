// Small scenes drawn headless and compared with their reference pictures, with checks on what is on
// screen so that a blank, black or unlit frame fails even when a reference was taken from it.
#include <gtest/gtest.h>

#include <cmath>

#include "RenderFixture.hpp"
#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/gles/PrimitiveMeshes.hpp"
#include "platform/input/InputService.hpp"
#include "platform/render/BlobShadow.hpp"
#include "platform/render/Camera.hpp"
#include "platform/render/Light.hpp"
#include "platform/render/MeshRenderer.hpp"
#include "platform/render/PostProcessVolume.hpp"
#include "platform/render/Sprite.hpp"
#include "platform/render/SpriteRenderer.hpp"
#include "platform/storage/AssetFolder.hpp"
#include "platform/ui/Button.hpp"
#include "platform/ui/Canvas.hpp"
#include "platform/ui/CanvasGroup.hpp"
#include "platform/ui/DropShadow.hpp"
#include "platform/ui/EventSystem.hpp"
#include "platform/ui/Image.hpp"
#include "platform/ui/Text.hpp"

using namespace Engine;

namespace {

const Color Wood = Color::FromHex("#E8B98A");
const Color Blue = Color::FromHex("#3A86FF");
const Color Yellow = Color::FromHex("#FFD23F");
const Color Ink = Color::FromHex("#3D2C4A");
const Color Accent = Color::FromHex("#FF6F91");

class SceneRenderTest : public RenderTest {
protected:
    void AddSun() {
        GameObject& object = GameObject::Create("Sun");
        object.GetTransform().SetEulerAngles({50, 30, 0});
        Light& light = object.AddComponent<Light>();
        light.LightColor = Color::FromHex("#FFF1DC");
    }
    GameObject& AddMesh(const char* name, Mesh& mesh, Material& material, Vector3 position) {
        GameObject& object = GameObject::Create(name);
        object.GetTransform().SetPosition(position);
        object.AddComponent<MeshRenderer>(&mesh, &material);
        return object;
    }
    // The cube scene: a blue cube and a yellow tub on a wooden table, both casting soft shadows.
    void BuildTable() {
        AddMainCamera({0, 5, -7}, {35, 0, 0});
        AddSun();
        AddMesh("Table", TableMesh, TableLook, {0, -0.1f, 0});
        GameObject& cube = AddMesh("Cube", CubeMesh, CubeLook, {-0.9f, 0.75f, 0});
        cube.GetTransform().SetEulerAngles({0, 30, 0});
        cube.AddComponent<BlobShadow>().Radius = 1.3f;
        GameObject& tub = AddMesh("Tub", TubMesh, TubLook, {1.4f, 0, 0.5f});
        tub.AddComponent<BlobShadow>().Radius = 1.0f;
    }
    GameObject& AddCanvas() {
        GameObject& root = GameObject::Create("Canvas", TransformKind::Rect);
        root.AddComponent<Canvas>();
        return root;
    }
    GameObject& AddElement(GameObject& parent, const char* name, Vector2 anchor, Vector2 position,
                           Vector2 size) {
        GameObject& object = parent.CreateChild(name, TransformKind::Rect);
        RectTransform& rect = *object.GetRectTransform();
        rect.AnchorMin = rect.AnchorMax = anchor;
        rect.AnchoredPosition = position;
        rect.SizeDelta = size;
        return object;
    }
    // A HUD-like canvas: a panel, a radial timer, a half-full bar, a caption and a button.
    void BuildCanvas() {
        GameObject& canvas = AddCanvas();
        GameObject& panel = AddElement(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {560, 700});
        panel.AddComponent<Image>().SetColor({1, 1, 1, 0.92f});
        panel.AddComponent<DropShadow>();
        Image& timer = AddElement(panel, "Timer", {0.5f, 0.5f}, {0, 120}, {260, 260}).AddComponent<Image>();
        timer.SetColor(Accent);
        timer.Sprite = &RingSprite;
        timer.Type = Image::ImageType::Filled;
        timer.Method = Image::FillMethod::Radial360;
        timer.Origin = 2; // top
        timer.SetFillAmount(0.6f);
        Image& track = AddElement(panel, "Track", {0.5f, 0.5f}, {0, -100}, {440, 40}).AddComponent<Image>();
        track.SetColor(Color::FromHex("#E6DDEB"));
        Image& bar = AddElement(panel, "Bar", {0.5f, 0.5f}, {0, -100}, {440, 40}).AddComponent<Image>();
        bar.SetColor(Color::FromHex("#3BB273"));
        bar.Type = Image::ImageType::Filled;
        bar.Method = Image::FillMethod::Horizontal;
        bar.SetFillAmount(0.5f);
        Text& caption =
            AddElement(canvas, "Caption", {0.5f, 1.0f}, {0, -120}, {600, 120}).AddComponent<Text>();
        caption.SetText("DAY 3");
        caption.FontSize = 96;
        caption.Style = FontStyle::Bold;
        caption.Alignment = TextAnchor::MiddleCenter;
        caption.SetColor(Ink);
        GameObject& button = AddElement(panel, "Next", {0.5f, 0.5f}, {0, -250}, {320, 110});
        button.AddComponent<Image>().SetColor(Accent);
        button.AddComponent<Button>();
        Text& label = AddElement(button, "Label", {0.5f, 0.5f}, {0, 0}, {320, 110}).AddComponent<Text>();
        label.SetText("NEXT");
        label.FontSize = 54;
        label.Style = FontStyle::Bold;
        label.Alignment = TextAnchor::MiddleCenter;
        label.SetColor({1, 1, 1, 1});
    }

    Mesh TableMesh = PrimitiveMeshes::Box({8, 0.2f, 8});
    Mesh CubeMesh = PrimitiveMeshes::Box({1.5f, 1.5f, 1.5f});
    Mesh TubMesh = PrimitiveMeshes::Cylinder(0.8f, 0.9f, 32);
    Material TableLook{"Table", Wood};
    Material CubeLook{"Cube", Blue};
    Material TubLook{"Tub", Yellow};
    // A white ring with soft edges for the radial timer.
    Texture RingTexture = [] {
        Texture texture(64, 64, {255, 255, 255, 0});
        for (int y = 0; y < 64; ++y)
            for (int x = 0; x < 64; ++x) {
                const float r = std::hypot(x - 31.5f, y - 31.5f);
                const float a = std::clamp(std::min(r - 20.0f, 31.0f - r), 0.0f, 1.0f);
                texture.SetPixel(x, y, {255, 255, 255, static_cast<uint8_t>(a * 255)});
            }
        return texture;
    }();
    Sprite RingSprite{RingTexture};
};

TEST_F(SceneRenderTest, LitCubeWithShadowOnTheTable) {
    BuildTable();
    const FrameImage image = RenderFrame();
    ExpectMatchesReference(image, "lit_cube");

    // The cube is drawn blue where it stands, and its lit top is brighter than its shaded front.
    const Vector2 top = Project({-0.9f, 1.5f, 0}, 360, 640);
    const Vector2 front = Project({-0.9f, 0.6f, -0.8f}, 360, 640);
    const Color topColor = MeanColor(image, int(top.x), int(top.y) - 3);
    const Color frontColor = MeanColor(image, int(front.x), int(front.y));
    EXPECT_GT(topColor.B, topColor.R + 0.2f);
    EXPECT_GT(frontColor.B, frontColor.R + 0.2f);
    EXPECT_GT(Luminance(topColor), Luminance(frontColor) + 0.03f);
    // The ground is darker right beside the tub than far from any caster.
    const Vector2 shade = Project({2.3f, 0, 0.3f}, 360, 640);
    const Vector2 open = Project({2.0f, 0, -2.5f}, 360, 640);
    EXPECT_LT(Luminance(MeanColor(image, int(shade.x), int(shade.y))),
              Luminance(MeanColor(image, int(open.x), int(open.y))) - 0.03f);

    // Drawn with four samples a pixel, the edges blend into what is behind them.
    Engine::GlesRenderer::Settings smooth;
    smooth.Samples = 4;
    smooth.FontFolder = Engine::AssetFolder::PathOf({}, "fonts");
    std::string error;
    Renderer = Engine::GlesRenderer::Create(smooth, error);
    ASSERT_NE(Renderer, nullptr) << error;
    const FrameImage smoothed = RenderFrame();
    EXPECT_EQ(Renderer->Samples(), 4);
    EXPECT_GT(DistinctColors(smoothed, 0, 0, 360, 640), 40);
}

TEST_F(SceneRenderTest, SpriteWithAlphaOverATexturedQuad) {
    Camera& camera = AddMainCamera({0, 0, -10}, {0, 0, 0});
    camera.Orthographic = true;
    camera.OrthographicSize = 3;
    Texture checker(64, 64);
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x)
            checker.SetPixel(x, y,
                             (x / 8 + y / 8) % 2 == 0 ? Rgba8{255, 159, 28, 255} : Rgba8{251, 251, 251, 255});
    Mesh quad = Mesh::CreateQuad(4, 4);
    Material board{"Board", {}, &checker};
    AddMesh("Board", quad, board, {0, 0, 0});
    // A magenta disc whose alpha falls from 1 at the centre to 0 at the rim.
    Texture disc(64, 64, {224, 86, 253, 0});
    for (int y = 0; y < 64; ++y)
        for (int x = 0; x < 64; ++x) {
            const float r = std::hypot(x - 31.5f, y - 31.5f) / 32.0f;
            disc.SetPixel(x, y, {224, 86, 253, static_cast<uint8_t>(std::clamp(1.0f - r, 0.0f, 1.0f) * 255)});
        }
    Sprite sprite(disc, {0, 0, 64, 64}, {0.5f, 0.5f}, 32);
    GameObject& picture = GameObject::Create("Picture");
    picture.GetTransform().SetPosition({0, 0, -1});
    picture.AddComponent<SpriteRenderer>(&sprite);

    const FrameImage image = RenderFrame();
    ExpectMatchesReference(image, "sprite_alpha");
    const Color centre = MeanColor(image, 180, 320, 1);
    EXPECT_NEAR(centre.R, 224 / 255.0f, 0.05f);
    EXPECT_NEAR(centre.B, 253 / 255.0f, 0.05f);
    // Halfway out the disc is half see-through: the checker shows through, so the colour lies between.
    const Color half = MeanColor(image, 180 + 64, 320, 0);
    EXPECT_GT(half.G, centre.G + 0.1f);
    // Beyond the disc only the board is drawn; beyond the board the sky.
    EXPECT_EQ(DistinctColors(image, 180 + 60, 320 - 60, 180 + 100, 320 - 40) > 1, true);
    const Color sky = MeanColor(image, 10, 630, 1);
    const Color background = camera.BackgroundColor;
    EXPECT_NEAR(sky.R, background.R, 0.03f);
    EXPECT_NEAR(sky.G, background.G, 0.03f);
}

TEST_F(SceneRenderTest, CanvasWithFillsTextAndAButton) {
    BuildTable();
    BuildCanvas();
    const FrameImage image = RenderFrame();
    ExpectMatchesReference(image, "canvas");
    // 360 x 640 is half the reference: canvas units map to half pixels, centred.
    // The bar's filled half is green, its empty half the track colour.
    const Color filled = MeanColor(image, 180 - 55, 320 - 50, 1);
    const Color empty = MeanColor(image, 180 + 55, 320 - 50, 1);
    EXPECT_GT(filled.G, filled.R + 0.2f);
    EXPECT_GT(empty.R, 0.8f);
    // The radial timer covers 60 % clockwise from the top: the right side of the ring (first quarter) is
    // drawn, the upper left (last part of the sweep) is not.
    const Color ringRight = MeanColor(image, 180 + 56, 320 + 60, 1);
    const Color ringUpperLeft = MeanColor(image, 180 - 40, 320 + 60 + 40, 1);
    EXPECT_GT(ringRight.R, ringRight.G + 0.3f);
    EXPECT_GT(ringUpperLeft.G, 0.85f);
    // The caption's dark ink is on screen in its rectangle.
    int inkPixels = 0;
    for (int y = 640 - 90; y < 640 - 30; ++y)
        for (int x = 60; x < 300; ++x)
            inkPixels += Luminance(image.At(x, y).ToColor()) < 0.3f ? 1 : 0;
    EXPECT_GT(inkPixels, 400);
}

TEST_F(SceneRenderTest, PressedButtonShrinksWhileTheFingerIsDown) {
    BuildCanvas();
    Runtime->Service<EventSystem>();
    const auto accentPixels = [](const FrameImage& image) {
        int count = 0;
        for (const Rgba8& p : image.Pixels)
            count +=
                (std::abs(p.R - 0xFF) < 6 && std::abs(p.G - 0x6F) < 6 && std::abs(p.B - 0x91) < 6) ? 1 : 0;
        return count;
    };
    const int released = accentPixels(RenderFrame());
    // The button sits 250 canvas units below the centre: 125 pixels at half the reference size.
    InputDevice& device = Runtime->Service<InputService>().Device();
    device.Press(0, {180, 195});
    const int pressed = accentPixels(RenderFrame());
    device.Release(0);
    const int again = accentPixels(RenderFrame());
    ASSERT_GT(released, 1000);
    EXPECT_NEAR(static_cast<double>(pressed) / released, 0.94 * 0.94, 0.03);
    EXPECT_EQ(again, released);
}

TEST_F(SceneRenderTest, DropShadowDarkensJustBelowItsImageAndFadesWithIt) {
    AddMainCamera({0, 0, -10});
    GameObject& canvas = AddCanvas();
    GameObject& card = AddElement(canvas, "Card", {0.5f, 0.5f}, {0, 0}, {400, 400});
    Image& face = card.AddComponent<Image>();
    const auto belowCard = [&] { return Luminance(MeanColor(RenderFrame(), 180, 320 - 100 - 5, 1)); };
    const auto farBelow = [&] { return Luminance(MeanColor(RenderFrame(), 180, 320 - 100 - 40, 1)); };
    const float plain = belowCard();
    const float plainFar = farBelow();
    DropShadow& shadow = card.AddComponent<DropShadow>();
    const float shaded = belowCard();
    // Past the blur the sky is untouched.
    const float shadedFar = farBelow();
    face.SetAlpha(0.0f);
    const float faded = belowCard();
    EXPECT_LT(shaded, plain - 0.04f);
    EXPECT_NEAR(shadedFar, plainFar, 0.002f);
    EXPECT_NEAR(faded, plain, 0.005f);
    shadow.SetEnabled(false);
    face.SetAlpha(1.0f);
    EXPECT_NEAR(belowCard(), plain, 0.005f);
}

TEST_F(SceneRenderTest, CanvasGroupAlphaFadesTheBranch) {
    GameObject& canvas = AddCanvas();
    GameObject& panel = AddElement(canvas, "Panel", {0.5f, 0.5f}, {0, 0}, {400, 400});
    panel.AddComponent<Image>().SetColor({0, 0, 0, 1});
    CanvasGroup& group = panel.AddComponent<CanvasGroup>();
    AddMainCamera({0, 0, -10}, {0, 0, 0});
    const float opaque = Luminance(MeanColor(RenderFrame(), 180, 320));
    group.SetAlpha(0.5f);
    const float half = Luminance(MeanColor(RenderFrame(), 180, 320));
    group.SetAlpha(0.0f);
    const float gone = Luminance(MeanColor(RenderFrame(), 180, 320));
    EXPECT_LT(opaque, 0.02f);
    EXPECT_GT(half, opaque + 0.3f);
    EXPECT_GT(gone, half + 0.3f);
}

TEST_F(SceneRenderTest, ChromaticAberrationSplitsColoursTowardTheEdges) {
    BuildTable();
    const FrameImage plain = RenderFrame();
    GameObject& volumeObject = GameObject::Create("Volume");
    PostProcessVolume& volume = volumeObject.AddComponent<PostProcessVolume>();
    ChromaticAberration& aberration = volume.GetProfile().AddSettings<ChromaticAberration>();
    aberration.Enabled = true;
    aberration.Intensity = 1.0f;
    const FrameImage split = RenderFrame();
    ExpectMatchesReference(split, "chromatic_aberration");

    // Near the centre the picture is unchanged; at the edges of the table the channels have moved apart.
    struct Changes {
        int Centre = 0, Edge = 0;
    };
    const auto changes = [](const FrameImage& before, const FrameImage& after) {
        Changes counted;
        for (int y = 0; y < 640; ++y)
            for (int x = 0; x < 360; ++x) {
                const Rgba8 a = before.At(x, y), b = after.At(x, y);
                const bool changed = std::abs(a.R - b.R) > 8 || std::abs(a.B - b.B) > 8;
                const float dx = (x - 180) / 180.0f, dy = (y - 320) / 320.0f;
                if (dx * dx + dy * dy < 0.04f)
                    counted.Centre += changed;
                else if (dx * dx + dy * dy > 0.5f)
                    counted.Edge += changed;
            }
        return counted;
    };
    EXPECT_EQ(changes(plain, split).Centre, 0);
    EXPECT_GT(changes(plain, split).Edge, 200);

    // With four samples a pixel the picture is resolved before the effect reads it, and the effect still
    // lands on the target: the same split picture, up to the smoother edges.
    Engine::GlesRenderer::Settings smooth;
    smooth.Samples = 4;
    smooth.FontFolder = Engine::AssetFolder::PathOf({}, "fonts");
    std::string error;
    auto single = std::move(Renderer);
    Renderer = Engine::GlesRenderer::Create(smooth, error);
    ASSERT_NE(Renderer, nullptr) << error;
    aberration.Enabled = false;
    const FrameImage smoothPlain = RenderFrame();
    aberration.Enabled = true;
    const FrameImage smoothSplit = RenderFrame();
    EXPECT_EQ(Renderer->Samples(), 4);
    EXPECT_GT(changes(smoothPlain, smoothSplit).Edge, 200);
    const ImageCompare::ImageDifference smoothed = Compare(smoothSplit, split);
    EXPECT_LT(smoothed.Mean, 1.0);
    EXPECT_LT(smoothed.FarOff, 0.01);
    Renderer = std::move(single);

    // Switching the effect off gives the plain picture back.
    aberration.Enabled = false;
    EXPECT_LT(Compare(RenderFrame(), plain).Mean, 0.01);
}

} // namespace
