/*
 * Checks that clipping with a shape sampled once onto a canvas gives the same pixels as evaluating
 * that shape afresh for each draw. Two canvases of equal size receive the same sequence of fills
 * and shadows, one by each route, and are then compared exactly. A second test covers a clip
 * sampled at a different size, which must leave the picture untouched and log an error.
 */
#include <gtest/gtest.h>

#include "art/PictureCanvas.hpp"
#include "platform/Log.hpp"

using Velto::Art::PictureCanvas;
using Velto::Art::Shape;
using Velto::Art::Vector2;

namespace {

// A clip whose soft edge reaches past its box, drawn onto an odd-sized, non-square canvas.
Shape Clip() {
    return Shape::Capsule({-0.6f, -0.5f}, {0.5f, 0.4f}, 0.25f, 0.1f)
        .SmoothUnion(Shape::Circle({0.4f, -0.4f}, 0.3f), 0.2f);
}

std::vector<Engine::Rgba8> Pixels(const PictureCanvas& canvas) {
    return canvas.ToTexture()->Pixels();
}

TEST(PictureCanvasTest, ASampledClipDrawsPixelForPixelWhatTheShapeDraws) {
    const Engine::Color paint = Engine::Color::FromHex("#3080F0");
    struct Case {
        const char* Name;
        Shape Drawn;
        float Softness;
    };
    const Case cases[] = {
        {"a blotch across the edge", Shape::Ellipse({0.45f, 0.35f}, {0.3f, 0.2f}, 30.0f), 0.04f},
        {"a blotch past the clip's box", Shape::Circle({1.0f, 0.9f}, 0.5f), 0.3f},
        {"a softness under a pixel", Shape::RoundedBox({0.0f, 0.0f}, {0.5f, 0.3f}, 0.1f), 0.0f},
    };
    for (const Case& test : cases) {
        SCOPED_TRACE(test.Name);
        PictureCanvas direct(73, 51);
        PictureCanvas sampled(73, 51);
        // One sampling serves the outline, the skin and the shadow below. The outline's growth of
        // 0.05 is therefore an argument to Fill, where the direct route builds a grown shape.
        const PictureCanvas::SampledShape clip = sampled.Sample(Clip());
        direct.Fill(Clip().Grown(0.05f), Velto::Art::Palette::Outline);
        sampled.Fill(clip, 0.05f, Velto::Art::Palette::Outline);
        direct.Fill(Clip(), Velto::Art::Palette::Skin);
        sampled.Fill(clip, 0.0f, Velto::Art::Palette::Skin);
        direct.Shadow(test.Drawn.Intersect(Clip()), test.Softness, paint);
        sampled.Shadow(test.Drawn, clip, test.Softness, paint);
        EXPECT_EQ(Pixels(sampled), Pixels(direct));
        // Two blank canvases would also be equal, so the result is compared with an untouched one.
        EXPECT_NE(Pixels(sampled), Pixels(PictureCanvas(73, 51))) << "nothing was drawn";
    }
}

TEST(PictureCanvasTest, AClipSampledForAnotherSizeDrawsNothingAndSaysSo) {
    Engine::LogCapture logs;
    PictureCanvas canvas(64, 64);
    // The 32x64 canvas is a temporary, gone after this statement, while the clip is used below.
    const PictureCanvas::SampledShape clip = PictureCanvas(32, 64).Sample(Clip());
    canvas.Shadow(Shape::Circle({0.0f, 0.0f}, 0.5f), clip, 0.05f, Velto::Art::Palette::Skin);
    canvas.Fill(clip, 0.0f, Velto::Art::Palette::Skin);
    EXPECT_EQ(Pixels(canvas), Pixels(PictureCanvas(64, 64)));
    // One error comes from Shadow and one from Fill.
    EXPECT_EQ(logs.Count(Engine::LogLevel::Error, "sampled at 32x64 cannot clip a 64x64 picture"), 2);
}

} // namespace
