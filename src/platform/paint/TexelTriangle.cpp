#include "platform/paint/TexelTriangle.hpp"

#include <algorithm>
#include <cmath>
#include <cstdint>
#include <cstring>

#if defined(__SSE2__)
#include <emmintrin.h>
#endif

#include "platform/paint/PaintableTexture.hpp"
#include "platform/paint/WideVectors.hpp"

namespace Engine {

namespace {

// Barycentric weights this far below zero still count as inside, so a texel on a shared edge belongs to
// both triangles rather than to neither.
constexpr float Tolerance = -1e-5f;

// Four texels or rows at once, in the compiler's vector types, so every target runs them as wide as it can.
using Float4 = float __attribute__((vector_size(16)));
constexpr Float4 LaneOffsets = {0.0f, 1.0f, 2.0f, 3.0f};

using Int4 = int32_t __attribute__((vector_size(16)));

// Rounding of bounds already clamped to a row's texels; cheaper than the library's on the baseline.
Int4 Floor(Float4 value) {
    const Int4 truncated = __builtin_convertvector(value, Int4);
    return truncated + (__builtin_convertvector(truncated, Float4) > value);
}

Int4 Ceil(Float4 value) {
    const Int4 truncated = __builtin_convertvector(value, Int4);
    return truncated - (__builtin_convertvector(truncated, Float4) < value);
}

Float4 SquareRoot(Float4 value) {
#if defined(__SSE2__)
    return _mm_sqrt_ps(value);
#else
    return Float4{std::sqrt(value[0]), std::sqrt(value[1]), std::sqrt(value[2]), std::sqrt(value[3])};
#endif
}

// One row's texels start..finish in whole groups of the vector's width, so the loop has no tail; the
// texels past the span are outside the triangle or the brush and so gain nothing. The weights are
// w1 = W1 + Dw1 x, w2 = W2 + Dw2 x, and the squared distance Qc + x (Qb + Qa x), in table steps by Scale.
struct RowWeights {
    float W1, Dw1, W2, Dw2;
};
struct RowDistance {
    float Qa, Qb, Qc, Scale;
};
template <class FloatN>
[[gnu::always_inline]] inline void RasteriseSpan(float* row, int start, int end, RowWeights weights,
                                                 RowDistance distance) {
    constexpr int lanes = sizeof(FloatN) / sizeof(float);
    FloatN offsets;
    for (int lane = 0; lane < lanes; ++lane)
        offsets[lane] = static_cast<float>(lane);
    for (int x = start; x < end; x += lanes) {
        const FloatN fx = static_cast<float>(x) + offsets;
        const FloatN w1 = weights.W1 + weights.Dw1 * fx, w2 = weights.W2 + weights.Dw2 * fx;
        const FloatN w3 = 1.0f - w1 - w2;
        const FloatN nearer = w2 < w1 ? w2 : w1;
        const FloatN inside = w3 < nearer ? w3 : nearer;
        const FloatN scaled = (distance.Qc + fx * (distance.Qb + distance.Qa * fx)) * distance.Scale;
        const FloatN candidate = inside >= Tolerance ? scaled : FalloffTable::Beyond + FloatN{};
        FloatN held;
        std::memcpy(&held, row + x, sizeof held);
        held = candidate < held ? candidate : held;
        std::memcpy(row + x, &held, sizeof held);
    }
}

#if defined(PELLO_PAINT_AVX2)
// Eight texels at a time on machines with AVX2, for spans long enough
// that the wider groups' overrun past the span costs less than it saves.
using Float8 = float __attribute__((vector_size(32)));
__attribute__((target("avx2"))) void RasteriseSpanWide(float* row, int start, int end, RowWeights weights,
                                                       RowDistance distance) {
    RasteriseSpan<Float8>(row, start, end, weights, distance);
}
#endif

void RasteriseRow(int y, int start, int finish, RowWeights weights, RowDistance distance,
                  PaintableTexture& texture) {
    static_assert(PaintableTexture::Padding >= 7, "a row's last group may run seven texels past the image");
#if defined(PELLO_PAINT_AVX2)
    if (HasAvx2() && finish - start >= 12) {
        const int end = start + ((finish - start + 8) & ~7);
        RasteriseSpanWide(texture.DistanceRow(y, start, end - 1), start, end, weights, distance);
        return;
    }
#endif
    const int end = start + ((finish - start + 4) & ~3);
    RasteriseSpan<Float4>(texture.DistanceRow(y, start, end - 1), start, end, weights, distance);
}

} // namespace

std::optional<TexelTriangle> TexelTriangle::Make(const Vector3& p0, const Vector3& p1, const Vector3& p2,
                                                 const Vector2& uv0, const Vector2& uv1, const Vector2& uv2,
                                                 int width, int height) {
    TexelTriangle triangle;
    const Vector3 e1 = p1 - p0, e2 = p2 - p0;
    const float g11 = glm::dot(e1, e1), g12 = glm::dot(e1, e2), g22 = glm::dot(e2, e2);
    const float gram = g11 * g22 - g12 * g12;
    const Vector2 size(static_cast<float>(width), static_cast<float>(height));
    const Vector2 t0 = uv0 * size, t1 = uv1 * size, t2 = uv2 * size;
    const Vector2 du1 = t1 - t0, du2 = t2 - t0;
    const float uvArea = du1.x * du2.y - du1.y * du2.x;
    if (gram <= 1e-20f || std::abs(uvArea) <= 1e-12f)
        return std::nullopt;

    const float i11 = g22 / gram, i12 = -g12 / gram, i22 = g11 / gram;
    triangle.P0 = p0;
    triangle.E1 = e1;
    triangle.E2 = e2;
    triangle.Normal = glm::normalize(glm::cross(e1, e2));
    triangle.T0 = t0;
    triangle.Du1 = du1;
    triangle.Du2 = du2;
    triangle.Low = glm::min(t0, glm::min(t1, t2));
    triangle.High = glm::max(t0, glm::max(t1, t2));
    triangle.GradX = e1 * (i11 * du1.x + i12 * du2.x) + e2 * (i12 * du1.x + i22 * du2.x);
    triangle.GradY = e1 * (i11 * du1.y + i12 * du2.y) + e2 * (i12 * du1.y + i22 * du2.y);
    triangle.GradLength = Vector2(glm::length(triangle.GradX), glm::length(triangle.GradY));
    triangle.InverseArea = 1.0f / uvArea;
    triangle.Dw1 = du2.y * triangle.InverseArea;
    triangle.Dw2 = -du1.y * triangle.InverseArea;
    triangle.Step = e1 * triangle.Dw1 + e2 * triangle.Dw2;
    triangle.Qa = glm::dot(triangle.Step, triangle.Step);
    const float dx = 0.5f - t0.x;
    triangle.W1Part = dx * du2.y;
    triangle.W2Part = du1.y * dx;

    // A weight is linear along a row and from row to row, so where it reaches the tolerance is a line.
    auto weightsAt = [&](float y) {
        const float dy = y + 0.5f - t0.y;
        const float w1 = (triangle.W1Part - dy * du2.x) * triangle.InverseArea;
        const float w2 = (du1.x * dy - triangle.W2Part) * triangle.InverseArea;
        return Vector3(w1, w2, 1.0f - w1 - w2);
    };
    const Vector3 atFirst = weightsAt(0.0f), atNext = weightsAt(1.0f);
    const float slopes[3] = {triangle.Dw1, triangle.Dw2, -triangle.Dw1 - triangle.Dw2};
    for (int edge = 0; edge < 3; ++edge) {
        const float slope = slopes[edge];
        if (std::abs(slope) <= 1e-12f) {
            triangle.Bounds[edge] = {-1e30f, 0.0f, true};
            continue;
        }
        const float first = (Tolerance - atFirst[edge]) / slope;
        const float next = (Tolerance - atNext[edge]) / slope;
        triangle.Bounds[edge] = {first, next - first, slope > 0.0f};
    }
    return triangle;
}

// Within the triangle, world position and texel position are related by one affine map, so the brush's
// sphere cut by the triangle's plane is a disc whose texel-space image fits in a box found from the map's
// gradients. Along a row every barycentric weight and the squared distance to the brush centre are
// polynomials in x, so the span of texels inside both the triangle and the brush is solved per row,
// widened by a texel so rounding never loses an edge texel. The span then runs without branches or roots:
// a texel outside the triangle keeps its distance, any other takes the nearer of its own and the one held.
void TexelTriangle::Rasterise(const Vector3& centre, float radius, float toTable,
                              PaintableTexture& texture) const {
    const float radiusSquared = radius * radius;
    const float height0 = glm::dot(centre - P0, Normal);
    if (radiusSquared - height0 * height0 <= 0.0f)
        return;
    const float discRadius = std::sqrt(radiusSquared - height0 * height0);
    const Vector3 inPlane = centre - Normal * height0 - P0;
    const Vector2 discCentre = T0 + Vector2(glm::dot(GradX, inPlane), glm::dot(GradY, inPlane));
    const Vector2 reach = discRadius * GradLength;
    const Vector2 low = glm::max(discCentre - reach, Low);
    const Vector2 high = glm::min(discCentre + reach, High);
    const int width = texture.GetTexture().GetWidth();
    const int height = texture.GetTexture().GetHeight();
    const int x0 = std::max(static_cast<int>(std::floor(low.x - 0.5f)), 0);
    const int y0 = std::max(static_cast<int>(std::floor(low.y - 0.5f)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(high.x - 0.5f)), width - 1);
    const int y1 = std::min(static_cast<int>(std::ceil(high.y - 0.5f)), height - 1);
    if (x0 > x1 || y0 > y1)
        return;
    const Float4 lowest = static_cast<float>(x0) + Float4{}, highest = static_cast<float>(x1) + Float4{};
    const float qa = Qa;
    const bool curved = qa > 1e-20f;
    const float halfOverQa = curved ? 0.5f / qa : 0.0f;
    // Held apart from the members, which the rows' stores could otherwise alias.
    const float dw1 = Dw1, dw2 = Dw2;

    // Four rows' spans and polynomials at once: a row's setup is a long chain of dependent steps, which
    // done row by row would leave the texel loop waiting on it.
    for (int top = y0; top <= y1; top += 4) {
        const Float4 fy = static_cast<float>(top) + LaneOffsets;
        Float4 first = lowest, last = highest;
        for (const Bound& bound : Bounds) {
            const Float4 at = bound.A + bound.B * fy;
            if (bound.Lower)
                first = first < at ? at : first;
            else
                last = at < last ? at : last;
        }
        const Float4 dy = fy + 0.5f - T0.y;
        const Float4 w1a = (W1Part - dy * Du2.x) * InverseArea;
        const Float4 w2a = (Du1.x * dy - W2Part) * InverseArea;
        const Float4 ox = P0.x + E1.x * w1a + E2.x * w2a - centre.x;
        const Float4 oy = P0.y + E1.y * w1a + E2.y * w2a - centre.y;
        const Float4 oz = P0.z + E1.z * w1a + E2.z * w2a - centre.z;
        const Float4 qb = 2.0f * (ox * Step.x + oy * Step.y + oz * Step.z);
        const Float4 qc = ox * ox + oy * oy + oz * oz;
        Int4 reached;
        if (curved) {
            const Float4 discriminant = qb * qb - 4.0f * qa * (qc - radiusSquared);
            reached = discriminant > 0.0f;
            const Float4 root = SquareRoot(discriminant > 0.0f ? discriminant : Float4{});
            const Float4 nearSide = (-qb - root) * halfOverQa, farSide = (-qb + root) * halfOverQa;
            first = first < nearSide ? nearSide : first;
            last = farSide < last ? farSide : last;
        } else {
            reached = qc < radiusSquared;
        }
        // Rounded once, widened by a texel, clamped to the box; a row the brush misses gets no span.
        const Float4 firstClamped = first < highest + 2.0f ? first : highest + 2.0f;
        const Float4 lastClamped = last > lowest - 2.0f ? last : lowest - 2.0f;
        const Int4 firstTexel = Floor(firstClamped) - 1, lastTexel = Ceil(lastClamped) + 1;
        const Int4 start = firstTexel > x0 ? firstTexel : x0;
        const Int4 finish = lastTexel < x1 ? lastTexel : x1;
        const Int4 open = reached & (first <= last + 2.0f) & (start <= finish);
        for (int lane = 0; lane < 4 && top + lane <= y1; ++lane) {
            if (open[lane] == 0)
                continue;
            RasteriseRow(top + lane, start[lane], finish[lane], {w1a[lane], dw1, w2a[lane], dw2},
                         {qa, qb[lane], qc[lane], toTable}, texture);
        }
    }
}

} // namespace Engine
