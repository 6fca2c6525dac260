/*
 * Builds the hands, props, three sceneries, mascot body and outfit pieces through their static
 * builders and checks the geometry they return. AllMeshes gathers them under printable names for
 * one broad pass over validity, normals, texture coordinates, winding and watertightness; Key lets
 * that pass match vertices by place instead of by index. The remaining tests call single builders
 * and check what a general pass cannot know, such as where the fingers lie in the texture or how
 * far clothes stand off the body. The tests share no state, since each builds its own meshes.
 */
#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <string>
#include <tuple>

#include "art/HandMeshes.hpp"
#include "art/MascotMeshes.hpp"
#include "art/PropMeshes.hpp"
#include "art/SceneryMeshes.hpp"

namespace {

using Engine::Mesh;
using Engine::Vector3;
using Velto::Art::MeshPart;

struct NamedMesh {
    std::string Name;
    Engine::Mesh Mesh;
    // Solids must be watertight; sheets (the flat hand, the paint surface, the sky) are open.
    bool Closed;
};

// Makes the whole set anew on each call and returns it by value, so a caller may keep references
// into the result only while it holds that vector.
std::vector<NamedMesh> AllMeshes() {
    using namespace Velto::Art;
    std::vector<NamedMesh> meshes{
        {"Hand", HandMeshes::Hand(), true},
        {"FlatHand", HandMeshes::FlatHand(), false},
        {"Bucket", PropMeshes::Bucket(), true},
        {"BucketPaint", PropMeshes::BucketPaint(), false},
        {"TableTop", PropMeshes::TableTop(6, 4), true},
        {"TableRim", PropMeshes::TableRim(6, 4), true},
        {"CanvasSheet", PropMeshes::CanvasSheet(1.6f, 2), true},
        {"CanvasFrame", PropMeshes::CanvasFrame(1.6f, 2), true},
    };
    // The environment number is appended to the part's name because the same part name can occur
    // in several environments, and the trace must tell them apart. Sky is the one scenery part
    // entered as open.
    for (int environment = 0; environment < 3; ++environment)
        for (MeshPart& part : SceneryMeshes::Build(environment))
            meshes.push_back(
                {part.Name + std::to_string(environment), std::move(part.Mesh), part.Name != "Sky"});
    for (MeshPart& part : MascotMeshes::Body())
        meshes.push_back({part.Name, std::move(part.Mesh), true});
    // The outfit list comes from OutfitNames, so a piece added there is checked here without
    // touching this test. Outfit pieces are held to the watertight rule like the body.
    for (std::string_view name : MascotMeshes::OutfitNames())
        meshes.push_back({std::string(name), MascotMeshes::Outfit(name).Mesh, true});
    return meshes;
}

// Positions welded at a tenth of a millimetre, so seams and creases count as one point.
std::tuple<long, long, long> Key(const Vector3& p) {
    // Rounding turns nearly equal floats into equal integers that can serve as map keys: 0.12341
    // and 0.12344 both become 1234. Two points on either side of a rounding step still get
    // different keys, however close they are.
    return {std::lround(p.x * 1e4f), std::lround(p.y * 1e4f), std::lround(p.z * 1e4f)};
}

TEST(MeshesTest, EveryMeshIsConsistent) {
    for (const NamedMesh& named : AllMeshes()) {
        SCOPED_TRACE(named.Name);
        const Mesh& mesh = named.Mesh;
        // These are ASSERTs because the loops below index positions, normals and texture
        // coordinates with the same numbers. A failure ends the whole test, so the meshes after
        // the failing one go unchecked.
        ASSERT_TRUE(mesh.IsValid());
        ASSERT_GT(mesh.GetTriangleCount(), 0);
        ASSERT_EQ(mesh.Normals.size(), mesh.Positions.size());
        ASSERT_EQ(mesh.Uvs.size(), mesh.Positions.size());
        for (size_t i = 0; i < mesh.Positions.size(); ++i) {
            EXPECT_NEAR(glm::length(mesh.Normals[i]), 1.0f, 1e-4f) << "vertex " << i;
            EXPECT_TRUE(mesh.Uvs[i].x >= 0.0f && mesh.Uvs[i].x <= 1.0f && mesh.Uvs[i].y >= 0.0f &&
                        mesh.Uvs[i].y <= 1.0f)
                << "vertex " << i;
        }
        // Counter-clockwise from the front: each face turns the way its smooth normals point.
        int inverted = 0;
        for (size_t t = 0; t < mesh.Indices.size(); t += 3) {
            const uint32_t a = mesh.Indices[t], b = mesh.Indices[t + 1], c = mesh.Indices[t + 2];
            const Vector3 face =
                glm::cross(mesh.Positions[b] - mesh.Positions[a], mesh.Positions[c] - mesh.Positions[a]);
            // The cross product's length is twice the triangle's area. A sliver with almost none
            // has no dependable direction, so it is left out of the winding count.
            if (glm::length(face) < 1e-9f)
                continue;
            // The three vertex normals are summed, so one that leans away at a crease does not
            // condemn the face by itself. A dot product of exactly zero counts as inverted too.
            inverted += glm::dot(face, mesh.Normals[a] + mesh.Normals[b] + mesh.Normals[c]) <= 0.0f;
        }
        EXPECT_EQ(inverted, 0);
        if (!named.Closed)
            continue;
        // Watertight: every edge is used as often in one direction as in the other (pieces that touch,
        // like the bars of a frame, share edges).
        std::map<std::pair<std::tuple<long, long, long>, std::tuple<long, long, long>>, int> edges;
        for (size_t t = 0; t < mesh.Indices.size(); t += 3)
            for (int corner = 0; corner < 3; ++corner) {
                // Corners run 0 to 1, 1 to 2 and 2 back to 0 through the remainder. An edge whose
                // ends weld to one key is dropped, as it would be its own reverse.
                const auto from = Key(mesh.Positions[mesh.Indices[t + corner]]);
                const auto to = Key(mesh.Positions[mesh.Indices[t + (corner + 1) % 3]]);
                if (from != to)
                    ++edges[{from, to}];
            }
        // Two touching bars may use an edge twice from A to B, and then B to A must also occur
        // twice. The count test comes first because at() throws on a missing key.
        int open = 0;
        for (const auto& [edge, count] : edges)
            open +=
                edges.count({edge.second, edge.first}) == 0 || edges.at({edge.second, edge.first}) != count;
        EXPECT_EQ(open, 0);
    }
}

TEST(MeshesTest, HandUvsKeepPalmAndFingersApart) {
    const Mesh hand = Velto::Art::HandMeshes::Hand();
    // The underside of the palm is lower than any finger reaches.
    int palm = 0;
    // Vertices in neither region are not counted, so these totals show that both branches really
    // ran. Without them a hand built at another scale could pass with nothing checked.
    int fingers = 0;
    for (size_t i = 0; i < hand.Positions.size(); ++i) {
        const Vector3& p = hand.Positions[i];
        if (p.z > 0.25f) {
            // Beyond the knuckles: finger strips in the upper half of the texture.
            EXPECT_GE(hand.Uvs[i].y, 0.5f) << i;
            ++fingers;
        } else if (p.y < 0.006f) {
            EXPECT_LE(hand.Uvs[i].y, 0.5f) << i;
            ++palm;
        }
    }
    EXPECT_GT(palm, 10);
    EXPECT_GT(fingers, 100);
    // Five finger strips side by side: the middle finger's tip maps to the middle strip.
    float tipZ = -1.0f;
    // Finds the vertex farthest along z; on a tie the first one stays.
    size_t tip = 0;
    for (size_t i = 0; i < hand.Positions.size(); ++i)
        if (hand.Positions[i].z > tipZ) {
            tipZ = hand.Positions[i].z;
            tip = i;
        }
    // Five equal strips are 0.2 wide each, so the third covers 0.4 to 0.6.
    EXPECT_GE(hand.Uvs[tip].x, 0.4f);
    EXPECT_LE(hand.Uvs[tip].x, 0.6f);
}

TEST(MeshesTest, FlatHandUvsMatchTheAnimalPictureLayout) {
    const Mesh flat = Velto::Art::HandMeshes::FlatHand();
    for (size_t i = 0; i < flat.Positions.size(); ++i) {
        EXPECT_FLOAT_EQ(flat.Positions[i].y, 0.0f);
        // Positions from -1 to 1 map onto 0 to 1: x = -1 gives 0, x = 0 gives 0.5 and x = 1 gives
        // 1. The v coordinate follows z in the same way, since the sheet lies flat at y = 0.
        EXPECT_NEAR(flat.Uvs[i].x, flat.Positions[i].x * 0.5f + 0.5f, 1e-5f);
        EXPECT_NEAR(flat.Uvs[i].y, flat.Positions[i].z * 0.5f + 0.5f, 1e-5f);
    }
}

TEST(MeshesTest, PaintSitsInsideTheBucketBelowTheRim) {
    const Engine::BoundingBox bucket = Velto::Art::PropMeshes::Bucket().GetBounds();
    const Engine::BoundingBox paint = Velto::Art::PropMeshes::BucketPaint().GetBounds();
    // Only bounding boxes are compared: the paint's top must be more than 0.03 below the rim and
    // its lowest point more than 0.1 above the bucket's base.
    EXPECT_LT(paint.Max.y, bucket.Max.y - 0.03f);
    EXPECT_GT(paint.Min.y, bucket.Min.y + 0.1f);
    EXPECT_LT(paint.Max.x, bucket.Max.x);
    EXPECT_LT(paint.Size().x, bucket.Size().x);
}

TEST(MeshesTest, OutfitPiecesFitOnPello) {
    using Velto::Art::MascotMeshes;
    Engine::BoundingBox body{};
    bool first = true;
    for (const MeshPart& part : MascotMeshes::Body())
        for (const Vector3& p : part.Mesh.Positions) {
            // The box starts at the first vertex, so the default box's own corners cannot widen
            // the result.
            if (first)
                body = {p, p};
            first = false;
            body.Encapsulate(p);
        }
    const float reach = 0.15f;
    for (std::string_view name : MascotMeshes::OutfitNames()) {
        SCOPED_TRACE(std::string(name));
        const Engine::BoundingBox piece = MascotMeshes::Outfit(name).Mesh.GetBounds();
        EXPECT_GT(piece.Size().x, 0.05f);
        EXPECT_GE(piece.Min.x, body.Min.x - reach);
        EXPECT_LE(piece.Max.x, body.Max.x + reach);
        EXPECT_GE(piece.Min.y, body.Min.y - reach);
        // Upwards a piece may stand out by 0.45 in all, against 0.15 on the other sides.
        EXPECT_LE(piece.Max.y, body.Max.y + reach + 0.3f);
        EXPECT_GE(piece.Min.z, body.Min.z - reach);
        EXPECT_LE(piece.Max.z, body.Max.z + reach);
    }
    // Clothes wrap the body rather than sitting inside it: a band's vertices all lie outside the ball.
    for (std::string_view name : {"PelloShirtA", "PelloPantA", "PelloDressA"})
        for (const Vector3& p : MascotMeshes::Outfit(name).Mesh.Positions) {
            // At height y from its centre a ball of radius R is sqrt(R² - y²) wide from the axis:
            // with R = 0.5 and y = 0.3 that is 0.4. Clamping at zero keeps the root defined for
            // vertices above or below the ball, which then pass. The factor 0.99 and the added
            // 0.001 leave room for facets and rounding.
            const Vector3 local = p - Vector3(0, MascotMeshes::BodyCentre, 0);
            EXPECT_GE(std::hypot(local.x, local.z) + 1e-3f,
                      std::sqrt(std::max(0.0f, MascotMeshes::BodyRadius * MascotMeshes::BodyRadius -
                                                   local.y * local.y)) *
                          0.99f)
                << name;
        }
    // Asking for this piece gives an empty mesh instead of a failure.
    EXPECT_TRUE(MascotMeshes::Outfit("PelloCape").Mesh.Positions.empty());
}

} // namespace
