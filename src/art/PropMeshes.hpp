// The props of the painting table: the paint bucket and its paint surface, the table and its rim, the
// canvas sheet and its frame. Sizes in world units; y is up and every prop stands on y = 0.
#pragma once

#include "platform/render/Mesh.hpp"

namespace Velto::Art {

class PropMeshes {
public:
    // A short round tub, 1 unit across and 0.45 high, open at the top.
    static Engine::Mesh Bucket();
    // The paint inside the bucket, a little below the rim and curving up to the wall; uvs map it from
    // above so the "paint_surface" picture darkens it towards the wall.
    static Engine::Mesh BucketPaint();
    static Engine::Mesh TableTop(float width, float depth);
    // The lighter band round the table's edge.
    static Engine::Mesh TableRim(float width, float depth);
    // The canvas's paper sheet, its top face mapped 0..1 for the canvas material.
    static Engine::Mesh CanvasSheet(float width, float depth);
    static Engine::Mesh CanvasFrame(float width, float depth);

    // Height of the paint surface in the bucket, world units.
    static constexpr float PaintHeight = 0.36f;
    static constexpr float TableThickness = 0.2f;
};

} // namespace Velto::Art
