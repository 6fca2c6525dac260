// A mesh triangle laid into one texture's texel space, holding all a brush stamp needs that does not depend
// on the brush, and the stamp's rasteriser over it.
#pragma once

#include <optional>

#include "platform/Math.hpp"

namespace Engine {

class PaintableTexture;

struct TexelTriangle {
    // World space: the first corner, the edges to the other two, the unit normal, and the world step of
    // one texel along x.
    Vector3 P0, E1, E2, Normal, Step;
    // Texel space: the first corner, the edges to the other two, and the triangle's box.
    Vector2 T0, Du1, Du2, Low, High;
    // Texel-space gradients of x and y over the triangle's plane, and their lengths.
    Vector3 GradX, GradY;
    Vector2 GradLength;
    float InverseArea, Dw1, Dw2, Qa;
    // Parts of the barycentric weights at x = 0 that do not change from row to row.
    float W1Part, W2Part;
    // Each edge bounds a row's texels from one side at x = A + B * y (a row's first texel for Lower, its
    // last otherwise); an edge along the rows bounds nothing.
    struct Bound {
        float A, B;
        bool Lower;
    };
    Bound Bounds[3];

    // None for a triangle with no area in the world or in the texture: it has no texels to paint.
    static std::optional<TexelTriangle> Make(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                             const Vector2& uv0, const Vector2& uv1, const Vector2& uv2,
                                             int width, int height);

    // Lowers the squared distance (in steps of the falloff table, toTable per square world unit) of every
    // texel of the triangle within the brush's sphere in the texture's stamp.
    void Rasterise(const Vector3& centre, float radius, float toTable, PaintableTexture& texture) const;
};

} // namespace Engine
