#include "art/SceneryMeshes.hpp"

#include <cmath>

#include "art/MeshBuilder.hpp"
#include "art/Palette.hpp"
#include "art/SeededRandom.hpp"

namespace Velto::Art {

namespace {

// Few segments keep the shapes simple; smooth normals keep them soft.
Mesh SceneryBlob(Vector3 at, Vector3 radii) {
    Mesh ball = MeshBuilder::Ball(12, 20);
    MeshBuilder::Transform(ball, MeshBuilder::Place(at, radii));
    return ball;
}

// A quarter cylinder wall far behind the table; v runs up it for the sky gradient.
Mesh Backdrop() {
    Mesh wall;
    const int columns = 16;
    const float radius = 30.0f;
    const float height = 24.0f;
    for (int row = 0; row <= 1; ++row)
        for (int c = 0; c <= columns; ++c) {
            const float angle = glm::radians(-60.0f + 120.0f * static_cast<float>(c) / columns);
            const Vector3 direction(std::sin(angle), 0, std::cos(angle));
            wall.Positions.push_back(direction * radius +
                                     Vector3(0, -4.0f + height * static_cast<float>(row), 0));
            wall.Normals.push_back(-direction);
            wall.Uvs.push_back({static_cast<float>(c) / columns, static_cast<float>(row)});
        }
    for (uint32_t c = 0; c < columns; ++c) {
        const uint32_t a = c;
        const uint32_t b = c + 1;
        const uint32_t d = c + columns + 1;
        const uint32_t e = d + 1;
        // Facing the table at the centre.
        wall.Indices.insert(wall.Indices.end(), {a, d, b, b, d, e});
    }
    return wall;
}

Mesh Trunk(Vector3 at, float size) {
    Mesh trunk = MeshBuilder::Capsule(size * 1.2f, size * 0.12f, 4, 6);
    MeshBuilder::Transform(trunk, MeshBuilder::Place(at));
    return trunk;
}

// Table-plane z (world units) of the canvas's centre and the half-width (world units) of the lane left
// clear either side of it, so nothing stands on the canvas or in the overhead views of it.
constexpr float SceneryCanvasZ = 18.0f;
constexpr float SceneryCanvasLane = 4.5f;

// x beside the canvas's lane, on a random side, out to reach.
float BesideTheCanvas(Engine::RandomSource& random, float reach) {
    const float x = random.RangeExclusive(SceneryCanvasLane, reach);
    return random.RangeExclusive(0.0f, 1.0f) < 0.5f ? -x : x;
}

// The ground everything stands on, a world unit under the table top, with low round shrubs scattered along
// the lane from the table to the canvas, so the flight between them passes over something.
void SceneryGround(std::vector<MeshPart>& parts, Engine::RandomSource& random, const Color& ground,
                   const Color& patch) {
    Mesh floor = MeshBuilder::Box({70.0f, 0.2f, 42.0f});
    MeshBuilder::Transform(floor, MeshBuilder::Place({0.0f, -1.1f, 9.0f}));
    parts.push_back({"Ground", std::move(floor), ground});
    Mesh patches;
    // Past the table's back edge and short of the step-three view's near edge on the ground (z = 13.4).
    for (int i = 0; i < 14; ++i) {
        const float radius = random.RangeExclusive(0.3f, 0.6f);
        // Depth before width: the order the scenery was made in (see the clouds below).
        const float z = random.RangeExclusive(4.0f, 13.2f - radius);
        const Vector3 at(random.RangeExclusive(-4.0f, 4.0f), -1.0f, z);
        MeshBuilder::Append(
            patches, SceneryBlob(at, {radius, radius * 0.45f, radius * random.RangeExclusive(0.8f, 1.0f)}));
    }
    parts.push_back({"GroundPatches", std::move(patches), patch});
}

void Hills(std::vector<MeshPart>& parts, const Color& near, const Color& far) {
    // Wide, low domes overlapping into a rolling horizon behind the canvas, their tops below the edge of
    // its overhead views.
    Mesh farHills;
    Mesh nearHills;
    for (int i = -2; i <= 2; ++i) {
        const float x = static_cast<float>(i) * 9.0f;
        MeshBuilder::Append(farHills,
                            SceneryBlob({x + 4.0f, -2.0f, SceneryCanvasZ + 9.0f}, {8.0f, 4.5f, 3.0f}));
        MeshBuilder::Append(nearHills,
                            SceneryBlob({x * 1.15f, -3.2f, SceneryCanvasZ + 6.0f}, {8.5f, 4.0f, 3.0f}));
    }
    parts.push_back({"HillsFar", std::move(farHills), far});
    parts.push_back({"HillsNear", std::move(nearHills), near});
}

} // namespace

Engine::Color SceneryMeshes::TableColor(int environment) {
    static const Color tables[3] = {Palette::Wood, Color::FromHex("#E3B487"), Color::FromHex("#DDB68F")};
    return tables[environment >= 0 && environment < 3 ? environment : 0];
}

std::vector<MeshPart> SceneryMeshes::Build(int environment) {
    if (environment < 0 || environment > 2)
        environment = 0;
    std::vector<MeshPart> parts;
    parts.push_back({"Sky", Backdrop(), Palette::White});
    Engine::RandomSource random = SeededRandom(static_cast<uint64_t>(environment) + 1);
    if (environment == 0) {
        // Peach: rolling hills with round trees either side of the canvas.
        SceneryGround(parts, random, Color::FromHex("#FFE1D6"), Color::FromHex("#FFC7B8"));
        Hills(parts, Color::FromHex("#FFB9A8"), Color::FromHex("#FFD0C2"));
        Mesh trunks;
        Mesh crowns;
        for (int i = 0; i < 6; ++i) {
            const float z = random.RangeExclusive(14.0f, 21.0f);
            const Vector3 at(BesideTheCanvas(random, 14.0f), -1.0f, z);
            const float size = random.RangeExclusive(1.4f, 2.2f);
            MeshBuilder::Append(trunks, Trunk(at, size));
            MeshBuilder::Append(crowns, SceneryBlob(at + Vector3(0, size * 1.5f, 0), Vector3(size * 0.8f)));
        }
        parts.push_back({"TreeTrunks", std::move(trunks), Color::FromHex("#C98E6B")});
        parts.push_back({"TreeCrowns", std::move(crowns), Color::FromHex("#FF9EAA")});
    } else if (environment == 1) {
        // Mint: a garden of bushes and round flowers either side of the canvas.
        SceneryGround(parts, random, Color::FromHex("#D9F2E1"), Color::FromHex("#B5E5C6"));
        Hills(parts, Color::FromHex("#9EDDB8"), Color::FromHex("#C4EBCF"));
        Mesh bushes;
        Mesh flowers;
        for (int i = 0; i < 8; ++i) {
            const float z = random.RangeExclusive(13.0f, 22.0f);
            const Vector3 at(BesideTheCanvas(random, 15.0f), -1.2f, z);
            MeshBuilder::Append(bushes, SceneryBlob(at, {random.RangeExclusive(1.2f, 2.0f),
                                                         random.RangeExclusive(1.0f, 1.5f), 1.2f}));
            MeshBuilder::Append(
                flowers,
                SceneryBlob(at + Vector3(random.RangeExclusive(-0.6f, 0.6f), 1.3f, -0.8f), Vector3(0.35f)));
        }
        parts.push_back({"Bushes", std::move(bushes), Color::FromHex("#7FCFA0")});
        parts.push_back({"Flowers", std::move(flowers), Color::FromHex("#FFD3E0")});
    } else {
        // Sky: soft clouds drifting over distant hills, beyond the canvas's overhead views.
        SceneryGround(parts, random, Color::FromHex("#E0E8FC"), Color::FromHex("#C6D4F8"));
        Hills(parts, Color::FromHex("#B7C9F7"), Color::FromHex("#CCD9FA"));
        Mesh clouds;
        for (int i = 0; i < 5; ++i) {
            // One draw per statement: the order of a call's arguments is the compiler's to choose, and the
            // page's compiler takes them the other way round. This is the order the scenery was made in.
            const float z = random.RangeExclusive(SceneryCanvasZ + 4.0f, SceneryCanvasZ + 8.0f);
            const float y = random.RangeExclusive(5.0f, 10.0f);
            const float x = random.RangeExclusive(-16.0f, 16.0f);
            const Vector3 at(x, y, z);
            for (int puff = 0; puff < 4; ++puff)
                MeshBuilder::Append(clouds, SceneryBlob(at + Vector3(static_cast<float>(puff) * 1.2f - 1.8f,
                                                                     puff % 2 == 0 ? 0.0f : 0.5f, 0),
                                                        Vector3(puff % 2 == 0 ? 1.2f : 1.5f)));
        }
        parts.push_back({"Clouds", std::move(clouds), Palette::White});
    }
    return parts;
}

} // namespace Velto::Art
