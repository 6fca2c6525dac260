// Choices the renderer makes before drawing: samples per pixel by renderer and size, and which meshes
// are closed enough for their back faces to be skipped.
#include <gtest/gtest.h>

#include <string>

#include "platform/gles/GlesRenderer.hpp"
#include "platform/gles/GpuMeshCache.hpp"
#include "platform/gles/PrimitiveMeshes.hpp"
#include "platform/render/Mesh.hpp"

using Engine::GlesRenderer;
using Engine::GpuMeshCache;

TEST(DrawChoicesTest, SamplesFollowTheRendererTheSizeAndTheSetting) {
    struct Case {
        const char* Renderer;
        long Pixels;
        int Requested;
        int Max;
        int Expected;
    };
    const Case cases[] = {
        {"llvmpipe (LLVM 15.0.6, 256 bits)", 720 * 1280, -1, 4, 0},
        {"softpipe", 720 * 1280, -1, 4, 0},
        {"Google SwiftShader", 360 * 640, -1, 4, 0},
        {"Mali-G78", 720 * 1280, -1, 4, 4},
        {"Mali-G78", 1224 * 1224, -1, 4, 4}, // just under 1.5 M pixels
        {"Mali-G78", 1080 * 1400, -1, 4, 2}, // just over
        {"Mali-G78", 1440 * 3120, -1, 8, 2},
        {"llvmpipe", 720 * 1280, 4, 4, 4}, // a setting wins over the rule
        {"Mali-G78", 720 * 1280, 0, 4, 0},
        {"Mali-G78", 720 * 1280, 2, 4, 2},
        {"Mali-G78", 720 * 1280, -1, 2, 2}, // never more than the driver offers
        {"Mali-G78", 720 * 1280, 4, 0, 0},
    };
    for (const Case& c : cases)
        EXPECT_EQ(GlesRenderer::ChooseSamples(c.Renderer, c.Pixels, c.Requested, c.Max), c.Expected)
            << c.Renderer << " at " << c.Pixels << " pixels, asked for " << c.Requested;
}

TEST(DrawChoicesTest, OnlyClosedOutwardMeshesMayLoseTheirBackFaces) {
    EXPECT_TRUE(GpuMeshCache::IsClosedAndOutward(Engine::PrimitiveMeshes::Box({1, 2, 3})));

    // One face of the box missing: seen through the hole, its inside shows.
    Engine::Mesh open = Engine::PrimitiveMeshes::Box({1, 1, 1});
    open.Indices.resize(open.Indices.size() - 6);
    EXPECT_FALSE(GpuMeshCache::IsClosedAndOutward(open));

    // One triangle wound against its normals.
    Engine::Mesh turned = Engine::PrimitiveMeshes::Box({1, 1, 1});
    std::swap(turned.Indices[0], turned.Indices[1]);
    EXPECT_FALSE(GpuMeshCache::IsClosedAndOutward(turned));

    // Every face wound inward (normals pointing in): a room seen from inside, not a solid.
    Engine::Mesh inside = Engine::PrimitiveMeshes::Box({1, 1, 1});
    for (Engine::Vector3& normal : inside.Normals)
        normal = -normal;
    EXPECT_FALSE(GpuMeshCache::IsClosedAndOutward(inside));
}
