#include "platform/paint/Paintable.hpp"

#include <algorithm>
#include <cmath>
#include <string>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/paint/PaintWorld.hpp"
#include "platform/paint/PaintableTexture.hpp"
#include "platform/render/MeshRenderer.hpp"

namespace Engine {

namespace {

// The point of triangle abc closest to p, by the Voronoi region of abc that p falls in.
Vector3 ClosestPointOnTriangle(const Vector3& p, const Vector3& a, const Vector3& b, const Vector3& c) {
    const Vector3 ab = b - a, ac = c - a, ap = p - a;
    const float d1 = glm::dot(ab, ap), d2 = glm::dot(ac, ap);
    if (d1 <= 0 && d2 <= 0)
        return a;
    const Vector3 bp = p - b;
    const float d3 = glm::dot(ab, bp), d4 = glm::dot(ac, bp);
    if (d3 >= 0 && d4 <= d3)
        return b;
    const float vc = d1 * d4 - d3 * d2;
    if (vc <= 0 && d1 >= 0 && d3 <= 0)
        return a + ab * (d1 / (d1 - d3));
    const Vector3 cp = p - c;
    const float d5 = glm::dot(ab, cp), d6 = glm::dot(ac, cp);
    if (d6 >= 0 && d5 <= d6)
        return c;
    const float vb = d5 * d2 - d1 * d6;
    if (vb <= 0 && d2 >= 0 && d6 <= 0)
        return a + ac * (d2 / (d2 - d6));
    const float va = d3 * d6 - d5 * d4;
    if (va <= 0 && (d4 - d3) >= 0 && (d5 - d6) >= 0)
        return b + (c - b) * ((d4 - d3) / ((d4 - d3) + (d5 - d6)));
    const float denominator = 1.0f / (va + vb + vc);
    return a + ab * (vb * denominator) + ac * (vc * denominator);
}

} // namespace

const std::vector<Paintable::WorldTriangle>* Paintable::Triangles() {
    const auto* renderer = GetComponent<MeshRenderer>();
    Mesh* mesh = renderer != nullptr ? renderer->GetMesh() : nullptr;
    const Matrix4 matrix = GetTransform().GetLocalToWorldMatrix();
    if (mesh != nullptr && mesh == _cachedMesh.Get() && matrix == _cachedMatrix &&
        mesh->GetVersion() == _cachedVersion)
        return &_triangles;
    _cachedMesh.Reset();
    if (mesh == nullptr || mesh->Uvs.size() != mesh->Positions.size() || !mesh->IsValid()) {
        // Once per object: decals would otherwise repeat it every physics step.
        if (!_reportedUnpaintable)
            Log::Error("[PAINT] '" + GetGameObject().GetName() +
                       "' cannot be painted: it needs a mesh renderer whose mesh has one UV per position");
        _reportedUnpaintable = true;
        return nullptr;
    }
    _triangles.clear();
    auto toWorld = [&](uint32_t index) { return Vector3(matrix * Vector4(mesh->Positions[index], 1.0f)); };
    for (size_t i = 0; i + 2 < mesh->Indices.size(); i += 3) {
        const uint32_t a = mesh->Indices[i], b = mesh->Indices[i + 1], c = mesh->Indices[i + 2];
        WorldTriangle triangle{toWorld(a),   toWorld(b),   toWorld(c), mesh->Uvs[a],
                               mesh->Uvs[b], mesh->Uvs[c], {},         0};
        triangle.Centre = (triangle.P0 + triangle.P1 + triangle.P2) / 3.0f;
        triangle.Reach =
            std::sqrt(std::max({glm::dot(triangle.P0 - triangle.Centre, triangle.P0 - triangle.Centre),
                                glm::dot(triangle.P1 - triangle.Centre, triangle.P1 - triangle.Centre),
                                glm::dot(triangle.P2 - triangle.Centre, triangle.P2 - triangle.Centre)}));
        _triangles.push_back(triangle);
    }
    _reportedUnpaintable = false;
    _cachedMesh = Ref<Mesh>(mesh);
    _cachedMatrix = matrix;
    _cachedVersion = mesh->GetVersion();
    return &_triangles;
}

BoundingBox Paintable::GetWorldBounds() const {
    const auto* renderer = GetComponent<MeshRenderer>();
    if (renderer == nullptr) {
        const Vector3 position = GetTransform().GetPosition();
        return {position, position};
    }
    return renderer->GetWorldBounds();
}

int Paintable::Paint(const Vector3& worldPoint, const Brush& brush) {
    if (brush.Radius <= 0.0f)
        return 0;
    const std::vector<WorldTriangle>* triangles = Triangles();
    if (triangles == nullptr)
        return 0;
    _falloff.Prepare(brush.SoftEdge);
    int changed = 0;
    GetGameObject().ForEachComponent<PaintableTexture>([&](PaintableTexture& texture) {
        if (!texture.IsEnabled())
            return;
        for (const WorldTriangle& triangle : *triangles) {
            const Vector3 toCentre = worldPoint - triangle.Centre;
            const float reach = brush.Radius + triangle.Reach;
            if (glm::dot(toCentre, toCentre) < reach * reach)
                Rasterise(triangle, worldPoint, brush, texture);
        }
        changed += texture.ApplyStamp(brush.PaintColor, _falloff);
    });
    return changed;
}

// Within one triangle, world position and UV are related by one affine map, so the brush's sphere cut by
// the triangle's plane is a disc whose UV image fits in a box found from the map's gradients. Only the
// texels of that box are visited; each is mapped back to its world point and weighed by its distance.
void Paintable::Rasterise(const WorldTriangle& triangle, const Vector3& centre, const Brush& brush,
                          PaintableTexture& texture) const {
    const float radius = brush.Radius;
    const Vector3 closest = ClosestPointOnTriangle(centre, triangle.P0, triangle.P1, triangle.P2);
    if (glm::dot(closest - centre, closest - centre) >= radius * radius)
        return;

    const Vector3 e1 = triangle.P1 - triangle.P0;
    const Vector3 e2 = triangle.P2 - triangle.P0;
    const float g11 = glm::dot(e1, e1), g12 = glm::dot(e1, e2), g22 = glm::dot(e2, e2);
    const float gram = g11 * g22 - g12 * g12;
    const int width = texture.GetTexture().GetWidth();
    const int height = texture.GetTexture().GetHeight();
    const Vector2 size(static_cast<float>(width), static_cast<float>(height));
    const Vector2 t0 = triangle.Uv0 * size, t1 = triangle.Uv1 * size, t2 = triangle.Uv2 * size;
    const Vector2 du1 = t1 - t0, du2 = t2 - t0;
    const float uvArea = du1.x * du2.y - du1.y * du2.x;
    if (gram <= 1e-20f || std::abs(uvArea) <= 1e-12f)
        return;

    // Texel-space gradients of x and y over the triangle's plane, and the disc's centre and radius there.
    const float i11 = g22 / gram, i12 = -g12 / gram, i22 = g11 / gram;
    const Vector3 gradX = e1 * (i11 * du1.x + i12 * du2.x) + e2 * (i12 * du1.x + i22 * du2.x);
    const Vector3 gradY = e1 * (i11 * du1.y + i12 * du2.y) + e2 * (i12 * du1.y + i22 * du2.y);
    const Vector3 normal = glm::normalize(glm::cross(e1, e2));
    const float height0 = glm::dot(centre - triangle.P0, normal);
    const float discRadius = std::sqrt(std::max(radius * radius - height0 * height0, 0.0f));
    const Vector3 inPlane = centre - normal * height0 - triangle.P0;
    const Vector2 discCentre = t0 + Vector2(glm::dot(gradX, inPlane), glm::dot(gradY, inPlane));
    const Vector2 reach(discRadius * glm::length(gradX), discRadius * glm::length(gradY));

    const Vector2 low = glm::max(discCentre - reach, glm::min(t0, glm::min(t1, t2)));
    const Vector2 high = glm::min(discCentre + reach, glm::max(t0, glm::max(t1, t2)));
    const int x0 = std::max(static_cast<int>(std::floor(low.x - 0.5f)), 0);
    const int y0 = std::max(static_cast<int>(std::floor(low.y - 0.5f)), 0);
    const int x1 = std::min(static_cast<int>(std::ceil(high.x - 0.5f)), width - 1);
    const int y1 = std::min(static_cast<int>(std::ceil(high.y - 0.5f)), height - 1);

    // Along a row every barycentric weight and the squared distance to the brush centre are polynomials in
    // x, so the span of texels inside both the triangle and the brush is solved per row (widened by a texel
    // so rounding never loses an edge texel); the span itself then runs without branches: a texel outside
    // gets zero coverage, and the falloff is read from a table by squared distance, with no root per texel.
    const float inverseArea = 1.0f / uvArea;
    const float tolerance = -1e-5f;
    const float dw1 = du2.y * inverseArea;
    const float dw2 = -du1.y * inverseArea;
    const Vector3 step = e1 * dw1 + e2 * dw2;
    const float radiusSquared = radius * radius;
    const float toTable = static_cast<float>(FalloffTable::Steps) / radiusSquared;
    for (int y = y0; y <= y1; ++y) {
        const Vector2 d(0.5f - t0.x, static_cast<float>(y) + 0.5f - t0.y);
        const float w1a = (d.x * du2.y - d.y * du2.x) * inverseArea;
        const float w2a = (du1.x * d.y - du1.y * d.x) * inverseArea;
        float low = static_cast<float>(x0), high = static_cast<float>(x1);
        auto keep = [&](float wa, float wb) {
            if (wb > 1e-12f)
                low = std::max(low, std::floor((tolerance - wa) / wb) - 1.0f);
            else if (wb < -1e-12f)
                high = std::min(high, std::ceil((tolerance - wa) / wb) + 1.0f);
            else if (wa < tolerance)
                high = low - 1.0f;
        };
        keep(w1a, dw1);
        keep(w2a, dw2);
        keep(1.0f - w1a - w2a, -dw1 - dw2);
        const Vector3 offsetA = triangle.P0 + e1 * w1a + e2 * w2a - centre;
        const float qa = glm::dot(step, step), qb = 2.0f * glm::dot(offsetA, step);
        const float qc = glm::dot(offsetA, offsetA);
        if (qa > 1e-20f) {
            const float discriminant = qb * qb - 4.0f * qa * (qc - radiusSquared);
            if (discriminant <= 0.0f)
                continue;
            const float root = std::sqrt(discriminant);
            low = std::max(low, std::floor((-qb - root) / (2.0f * qa)) - 1.0f);
            high = std::min(high, std::ceil((-qb + root) / (2.0f * qa)) + 1.0f);
        } else if (qc >= radiusSquared) {
            continue;
        }
        const int first = static_cast<int>(low), last = static_cast<int>(high);
        if (first > last)
            continue;
        // Whole groups of four, so the loop runs vector-wide with no tail; the texels past the span are
        // outside the triangle or the brush and so stay as they were.
        const int end = first + ((last - first + 4) & ~3);
        float* row = texture.DistanceRow(y, first, end - 1);
        for (int x = first; x < end; ++x) {
            const float fx = static_cast<float>(x);
            const float w1 = w1a + dw1 * fx, w2 = w2a + dw2 * fx;
            const float inside = std::min(std::min(w1, w2), 1.0f - w1 - w2);
            const float scaled = (qc + fx * (qb + qa * fx)) * toTable;
            row[x] = std::min(row[x], inside >= tolerance ? scaled : FalloffTable::Beyond);
        }
    }
}

void Paintable::OnEnable() {
    Runtime::Current().Service<PaintWorld>().Add(*this);
}

void Paintable::OnDisable() {
    LeaveRegistry<PaintWorld>(*this);
}

} // namespace Engine
