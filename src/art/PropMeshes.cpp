/*
 * Builds the table's props from lathed profiles and boxes. The bucket and its paint share the
 * inner radius, so they must change together. Boxes come centred on the origin and are then moved
 * to their height, and both rim and frame are four such boxes joined by Frame.
 */
#include "art/PropMeshes.hpp"

#include "art/MeshBuilder.hpp"

namespace Velto::Art {

namespace {

constexpr float BucketRadius = 0.5f;
constexpr float BucketHeight = 0.45f;
constexpr float WallThickness = 0.05f;

// Four bars round a rectangle, `bar` wide and `height` high, standing on y = base.
Mesh Frame(float width, float depth, float bar, float height, float base) {
    Mesh frame;
    // The opening stays exactly width by depth, and the first two bars run long to fill the
    // corners. For width 2, depth 1 and bar 0.1 they are 2.2 long at z = ±0.55, and the side bars
    // are 1 deep at x = ±1.05.
    const struct {
        Vector3 Centre, Size;
    } bars[4] = {
        {{0, 0, (depth + bar) * 0.5f}, {width + 2 * bar, height, bar}},
        {{0, 0, -(depth + bar) * 0.5f}, {width + 2 * bar, height, bar}},
        {{(width + bar) * 0.5f, 0, 0}, {bar, height, depth}},
        {{-(width + bar) * 0.5f, 0, 0}, {bar, height, depth}},
    };
    for (const auto& piece : bars) {
        Mesh box = MeshBuilder::Box(piece.Size);
        MeshBuilder::Transform(box, MeshBuilder::Place(piece.Centre + Vector3(0, base + height * 0.5f, 0)));
        MeshBuilder::Append(frame, box);
    }
    return frame;
}

} // namespace

Engine::Mesh PropMeshes::Bucket() {
    // The inner radius is 0.45. The profile starts and ends on the axis to close the surface, and
    // its point order decides which way the faces look. The rim peaks at height 0.475.
    const float inner = BucketRadius - WallThickness;
    // Inside floor, inner wall, rounded rim, outer wall tapering a little to the base, bottom.
    return MeshBuilder::Lathe(
        {
            {0.0f, 0.05f},
            {inner, 0.05f, true},
            {inner, BucketHeight - 0.02f},
            {inner + 0.008f, BucketHeight + 0.012f},
            {inner + WallThickness * 0.5f, BucketHeight + 0.025f},
            {BucketRadius - 0.008f, BucketHeight + 0.012f},
            {BucketRadius, BucketHeight - 0.02f},
            {BucketRadius - 0.04f, 0.0f, true},
            {0.0f, 0.0f},
        },
        32);
}

Engine::Mesh PropMeshes::BucketPaint() {
    // The outer edge reaches the wall at radius 0.45 and height 0.39, below 0.43 where the wall
    // starts to bend into the rim.
    const float inner = BucketRadius - WallThickness;
    // Flat in the middle, rising a touch where it meets the wall.
    return MeshBuilder::Lathe({{0.0f, PaintHeight},
                               {inner * 0.5f, PaintHeight},
                               {inner * 0.8f, PaintHeight + 0.004f},
                               {inner * 0.95f, PaintHeight + 0.014f},
                               {inner, PaintHeight + 0.03f}},
                              32, true);
}

Engine::Mesh PropMeshes::TableTop(float width, float depth) {
    Mesh top = MeshBuilder::Box({width, TableThickness, depth});
    // Lowered by half its thickness, so the upper face lies at y = 0 and the lower at -0.2.
    MeshBuilder::Transform(top, MeshBuilder::Place({0, -TableThickness * 0.5f, 0}));
    return top;
}

Engine::Mesh PropMeshes::TableRim(float width, float depth) {
    // The band starts level with the table's underside and is 0.26 high, so it ends 0.06 above the
    // top.
    return Frame(width, depth, 0.12f, TableThickness + 0.06f, -TableThickness);
}

Engine::Mesh PropMeshes::CanvasSheet(float width, float depth) {
    Mesh sheet = MeshBuilder::Box({width, 0.02f, depth});
    MeshBuilder::Transform(sheet, MeshBuilder::Place({0, 0.01f, 0}));
    return sheet;
}

Engine::Mesh PropMeshes::CanvasFrame(float width, float depth) {
    // From y = 0 to 0.045, which leaves the frame 0.025 above the sheet's upper face at 0.02.
    return Frame(width, depth, 0.05f, 0.045f, 0.0f);
}

} // namespace Velto::Art
