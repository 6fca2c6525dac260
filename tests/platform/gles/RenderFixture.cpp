#include "RenderFixture.hpp"

#include <cmath>
#include <cstdlib>
#include <set>

#include "platform/GameObject.hpp"
#include "platform/Transform.hpp"
#include "platform/render/Camera.hpp"

using namespace Engine;

void RenderTest::SetUp() {
    std::string error;
    Context = HeadlessGlContext::Create(360, 640, error);
    if (Context == nullptr)
        GTEST_SKIP() << "no headless GL device: " << error;
    Renderer = GlesRenderer::Create(error);
    ASSERT_NE(Renderer, nullptr) << error;
}

void RenderTest::TearDown() {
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
    Runner->StepFrame();
    Renderer->Render(*Runtime, Context->Framebuffer(), width, height);
    return Context->Capture();
}

void RenderTest::ExpectMatchesReference(const FrameImage& image, const std::string& name) {
    std::string error;
    ASSERT_TRUE(image.WritePng(name + ".png", error)) << error;
    const char* source = std::getenv("PELLO_SOURCE_DIR");
    ASSERT_NE(source, nullptr) << "PELLO_SOURCE_DIR is not set";
    const std::string reference = std::string(source) + "/tests/platform/gles/reference/" + name + ".png";
    const char* update = std::getenv("PELLO_UPDATE_REFERENCES");
    if (update != nullptr && std::string(update) == "1") {
        ASSERT_TRUE(image.WritePng(reference, error)) << error;
        return;
    }
    std::optional<FrameImage> expected = FrameImage::ReadPng(reference, error);
    ASSERT_TRUE(expected.has_value()) << error;
    ASSERT_EQ(expected->Width, image.Width);
    ASSERT_EQ(expected->Height, image.Height);
    const ImageDifference difference = Compare(image, *expected);
    EXPECT_LT(difference.Mean, 1.5) << name;
    EXPECT_LT(difference.FarOff, 0.005) << name;
}

ImageDifference Compare(const FrameImage& a, const FrameImage& b) {
    ImageDifference result;
    if (a.Pixels.size() != b.Pixels.size() || a.Pixels.empty())
        return {255.0, 1.0};
    double total = 0;
    size_t far = 0;
    for (size_t i = 0; i < a.Pixels.size(); ++i) {
        const Rgba8 p = a.Pixels[i], q = b.Pixels[i];
        const int d[3] = {std::abs(p.R - q.R), std::abs(p.G - q.G), std::abs(p.B - q.B)};
        total += d[0] + d[1] + d[2];
        if (d[0] > 32 || d[1] > 32 || d[2] > 32)
            ++far;
    }
    result.Mean = total / (3.0 * static_cast<double>(a.Pixels.size()));
    result.FarOff = static_cast<double>(far) / static_cast<double>(a.Pixels.size());
    return result;
}

int DistinctColors(const FrameImage& image, int x0, int y0, int x1, int y1) {
    std::set<int> colors;
    for (int y = y0; y < y1; ++y)
        for (int x = x0; x < x1; ++x) {
            const Rgba8 p = image.At(x, y);
            colors.insert((p.R >> 4) << 8 | (p.G >> 4) << 4 | (p.B >> 4));
        }
    return static_cast<int>(colors.size());
}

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
    const Vector3 screen = Camera::Main()->WorldToScreenPoint(world, Vector2(width, height));
    return {screen.x, screen.y};
}
