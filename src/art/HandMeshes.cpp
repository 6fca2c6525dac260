#include "art/HandMeshes.hpp"

#include <cmath>

#include "art/HandLayout.hpp"
#include "art/MeshBuilder.hpp"

namespace Velto::Art {

namespace {

// Palm thickness and how far the fingers sit above the table, world units.
constexpr float PalmThickness = 0.1f;
constexpr float FingerLift = 0.015f;

Vector3 OnTable(Vector2 layout, float height) {
    return {layout.x, height, layout.y};
}

// A flat convex fan around its first point, facing +y, with layout-mapped uvs.
void AppendFan(Mesh& into, Vector2 centre, const std::vector<Vector2>& rim) {
    const auto base = static_cast<uint32_t>(into.Positions.size());
    auto add = [&](Vector2 p) {
        into.Positions.push_back(OnTable(p, 0.0f));
        into.Normals.push_back({0, 1, 0});
        into.Uvs.push_back(glm::clamp(p * 0.5f + Vector2(0.5f), Vector2(0), Vector2(1)));
    };
    add(centre);
    for (const Vector2& p : rim)
        add(p);
    const auto count = static_cast<uint32_t>(rim.size());
    for (uint32_t i = 0; i < count; ++i)
        // Counter-clockwise seen from above (+y) in x/z means clockwise in x/y of the layout.
        into.Indices.insert(into.Indices.end(), {base, base + 1 + (i + 1) % count, base + 1 + i});
}

} // namespace

Engine::Mesh HandMeshes::Hand() {
    const HandLayout& layout = HandLayout::Print();
    Mesh hand;
    // The palm: a soft flattened ball, a little wider towards the knuckles.
    Mesh palm = MeshBuilder::Ball(12, 24);
    MeshBuilder::Transform(
        palm, MeshBuilder::Place(OnTable(layout.PalmCentre + Vector2(0, 0.02f), PalmThickness),
                                 {layout.PalmHalf.x * 1.08f, PalmThickness, layout.PalmHalf.y * 1.1f}));
    MeshBuilder::PackUvs(palm, {0, 0}, {1, 0.5f});
    MeshBuilder::Append(hand, palm);
    for (int i = 0; i < 5; ++i) {
        const FingerBone& bone = layout.Fingers[static_cast<size_t>(i)];
        // Fingers start inside the palm so the knuckles blend into it.
        const Vector2 inward = glm::normalize(bone.Base - bone.Tip) * 0.08f;
        const Vector3 base = OnTable(bone.Base + inward, PalmThickness + FingerLift);
        const Vector3 tip = OnTable(bone.Tip, PalmThickness * 0.75f + FingerLift);
        const float radius = bone.Radius * 1.05f;
        Mesh finger = MeshBuilder::Capsule(glm::length(tip - base) + radius, radius, 10, 14);
        // Slightly flattened, as real fingers are.
        MeshBuilder::Transform(finger,
                               MeshBuilder::Along(base - glm::normalize(tip - base) * radius * 0.5f, tip) *
                                   MeshBuilder::Place({0, 0, 0}, {1.0f, 1.0f, 0.85f}));
        MeshBuilder::PackUvs(finger, {0.2f * static_cast<float>(i), 0.5f},
                             {0.2f * static_cast<float>(i + 1), 1.0f});
        MeshBuilder::Append(hand, finger);
    }
    return hand;
}

Engine::Mesh HandMeshes::FlatHand() {
    const HandLayout& layout = HandLayout::Print();
    Mesh flat;
    // The palm's rounded rectangle.
    std::vector<Vector2> rim;
    const Vector2 half = layout.PalmHalf;
    const float round = layout.PalmRounding;
    const Vector2 corners[4] = {{1, 1}, {-1, 1}, {-1, -1}, {1, -1}};
    for (int corner = 0; corner < 4; ++corner)
        for (int step = 0; step <= 6; ++step) {
            const float angle =
                glm::radians(90.0f * static_cast<float>(corner) + 15.0f * static_cast<float>(step));
            const Vector2 inner = layout.PalmCentre + corners[corner] * (half - Vector2(round));
            rim.push_back(inner + Vector2(std::cos(angle), std::sin(angle)) * round);
        }
    AppendFan(flat, layout.PalmCentre, rim);
    // Each finger: a stadium around its bone. The parts overlap on one plane with one mapping, so the
    // overlap shows the same texel.
    for (const FingerBone& bone : layout.Fingers) {
        const Vector2 along = glm::normalize(bone.Tip - bone.Base);
        const float start = std::atan2(along.y, along.x);
        std::vector<Vector2> stadium;
        for (int step = 0; step <= 8; ++step) {
            const float angle =
                start - glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(step) / 8.0f;
            stadium.push_back(bone.Tip + Vector2(std::cos(angle), std::sin(angle)) * bone.Radius * 0.9f);
        }
        for (int step = 0; step <= 8; ++step) {
            const float angle =
                start + glm::half_pi<float>() + glm::pi<float>() * static_cast<float>(step) / 8.0f;
            stadium.push_back(bone.Base + Vector2(std::cos(angle), std::sin(angle)) * bone.Radius);
        }
        AppendFan(flat, (bone.Base + bone.Tip) * 0.5f, stadium);
    }
    return flat;
}

} // namespace Velto::Art
