// Render tests: a headless runtime plus a surfaceless GL context and the renderer; frames are drawn and
// read back, and compared with the committed reference pictures.
#pragma once

#include <memory>
#include <string>

#include "EngineFixture.hpp"
#include "ImageCompare.hpp"
#include "platform/gles/FrameImage.hpp"
#include "platform/gles/GlesRenderer.hpp"
#include "platform/gles/HeadlessGlContext.hpp"

namespace Engine {
class Camera;
}

class RenderTest : public EngineTest {
protected:
    void SetUp() override;
    void TearDown() override;

    // A camera tagged as the main one, at a world position with Euler angles in degrees.
    Engine::Camera& AddMainCamera(Engine::Vector3 position, Engine::Vector3 euler = {0, 0, 0});
    // Steps one frame and draws it into a target of the given size.
    Engine::FrameImage RenderFrame(int width = 360, int height = 640);
    // Compares with tests/platform/gles/reference/<name>.png (and writes the picture next to the test
    // binary for a look). PELLO_UPDATE_REFERENCES=1 rewrites the reference instead.
    void ExpectMatchesReference(const Engine::FrameImage& image, const std::string& name);

    std::unique_ptr<Engine::HeadlessGlContext> Context;
    std::unique_ptr<Engine::GlesRenderer> Renderer;
};

using ImageCompare::Compare;
using ImageCompare::ImageDifference;

// Distinct colours in a region, counted after quantising to 16 levels per channel.
int DistinctColors(const Engine::FrameImage& image, int x0, int y0, int x1, int y1);
// Mean colour of a square of side 2 * radius + 1 around a pixel.
Engine::Color MeanColor(const Engine::FrameImage& image, int x, int y, int radius = 2);
float Luminance(const Engine::Color& color);
// Screen point of a world point under the main camera, in pixels of a picture of that size.
Engine::Vector2 Project(const Engine::Vector3& world, int width, int height);
