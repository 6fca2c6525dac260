/*
 * Gives render tests a GL context and a renderer for each test, and helpers that turn pictures
 * into numbers to check. A test adds a main camera, draws with RenderFrame, finds a pixel with
 * Project and samples it with MeanColor or DistinctColors. Picture coordinates start at the bottom
 * left throughout, so projected points index the image directly.
 */
#include "RenderFixture.hpp"

#include <cmath>
#include <set>

#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/render/Camera.hpp"
#include "platform/storage/AssetFolder.hpp"

using namespace Engine;

void RenderTest::SetUp() {
    std::string error;
    Context = HeadlessGlContext::Create(360, 640, error);
    // The skip returns from this function only, so a derived SetUp has to ask IsSkipped() before
    // it goes on.
    if (Context == nullptr)
        GTEST_SKIP() << "no headless GL device: " << error;
    Renderer = GlesRenderer::Create(Engine::AssetFolder::PathOf({}, "fonts"), error);
    ASSERT_NE(Renderer, nullptr) << error;
}

void RenderTest::TearDown() {
    // The renderer goes first, while the context its GL objects belong to still exists. After a
    // skip both are null and reset does nothing.
    Renderer.reset();
    Context.reset();
}

Camera& RenderTest::AddMainCamera(Vector3 position, Vector3 euler) {
    GameObject& object = GameObject::Create("Main Camera");
    object.Tag = Camera::MainCameraTag;
    object.GetTransform().SetPosition(position);
    object.GetTransform().SetEulerAngles(euler);
    return object.AddComponent<Camera>();
}

FrameImage RenderTest::RenderFrame(int width, int height) {
    if (Context->Width() != width || Context->Height() != height)
        Context->Resize(width, height);
    // As a window would: the screen is the whole target.
    Runner->SetScreenSize(width, height);
    // The step comes after the screen size is set and before drawing, so the picture shows this
    // frame's state at the size asked for.
    Runner->StepFrame();
    Renderer->Render(*Runtime, Context->Framebuffer(), width, height);
    return Context->Capture();
}

void RenderTest::ExpectMatchesReference(const FrameImage& image, const std::string& name) {
    ImageCompare::ExpectMatchesReference(image, {"tests/platform/gles/reference", name, name + ".png"});
}

int DistinctColors(const FrameImage& image, int x0, int y0, int x1, int y1) {
    std::set<int> colors;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba8 p = image.At(x, y);
            // Packs the top four bits of each channel into one key: 255, 159, 28 gives 0xF91.
            // Alpha is ignored, and x1 and y1 are exclusive.
            colors.insert((p.R >> 4) << 8 | (p.G >> 4) << 4 | (p.B >> 4));
        }
    return static_cast<int>(colors.size());
}

// Radius 2 averages 25 pixels and radius 0 reads one. Nothing is clamped, so the whole square must
// lie inside the picture.
Color MeanColor(const FrameImage& image, int x, int y, int radius) {
    Color sum{0, 0, 0, 0};
    int count = 0;
    for (int dy = -radius; dy <= radius; ++dy)
        for (int dx = -radius; dx <= radius; ++dx) {
            const Color c = image.At(x + dx, y + dy).ToColor();
            sum = {sum.R + c.R, sum.G + c.G, sum.B + c.B, sum.A + c.A};
            ++count;
        }
    return {sum.R / count, sum.G / count, sum.B / count, sum.A / count};
}

float Luminance(const Color& color) {
    return 0.2126f * color.R + 0.7152f * color.G + 0.0722f * color.B;
}

Vector2 Project(const Vector3& world, int width, int height) {
    // Needs a main camera in the scene, since the result of Main() is used unchecked.
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(world, Vector2(width, height));
    return {screen.x, screen.y};
}
