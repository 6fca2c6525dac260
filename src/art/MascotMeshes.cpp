/*
 * Builds a round character and its clothes as separate meshes from lathed profiles, stretched
 * balls and capsules. Body and clothes share one space around a ball of radius R centred at height
 * C, so a garment fits without being moved. Bands take their radius from the ball's curve, but
 * many other parts use fixed offsets that must be adjusted by hand if R or C changes. Paired parts
 * are modelled on the +x side and then mirrored.
 */
#include "art/MascotMeshes.hpp"

#include <algorithm>
#include <cmath>
#include <functional>

#include "art/MeshBuilder.hpp"

namespace Velto::Art {

namespace {

using Engine::Color;

constexpr float R = MascotMeshes::BodyRadius;
constexpr float C = MascotMeshes::BodyCentre;
constexpr int Segments = 32;

// The ball has radius 1, so radii become the half-axes of the ellipsoid; scaling comes before the
// turn, in degrees, and the move.
Mesh Blob(Vector3 at, Vector3 radii, Vector3 turn = {0, 0, 0}) {
    Mesh ball = MeshBuilder::Ball(10, 16);
    MeshBuilder::Transform(ball, MeshBuilder::Place(at, radii, turn));
    return ball;
}

// The body's radius at a height, grown by `offset`.
float BodyRadiusAt(float y, float offset) {
    // The clamp makes heights beyond the ball give just the offset instead of the root of a
    // negative number. At y = C - 0.3, t is -0.6 and the radius 0.5 * 0.8 = 0.4. The body mesh is
    // squashed to 0.96 in height and measures about 0.39 there, so the bands clear it.
    const float t = std::clamp((y - C) / R, -1.0f, 1.0f);
    return R * std::sqrt(std::max(0.0f, 1.0f - t * t)) + offset;
}

// A closed band hugging the body between two heights: outside down, lip, inside up. `flare` widens
// the outside towards the bottom (a skirt), world units at the lower edge.
Mesh Band(float top, float bottom, float thickness, float flare = 0.0f) {
    std::vector<ProfilePoint> outside;
    const int steps = 10;
    for (int i = 0; i <= steps; ++i) {
        const float t = static_cast<float>(i) / steps;
        const float y = top + (bottom - top) * t;
        // The flare grows with the square of t: 0.12 adds 0.03 halfway down and the full 0.12 at
        // the hem. Creased end points keep the lips sharp.
        outside.push_back({BodyRadiusAt(y, thickness) + flare * t * t, y, i == 0 || i == steps});
    }
    std::vector<ProfilePoint> profile = outside;
    for (int i = steps; i >= 0; --i) {
        const float t = static_cast<float>(i) / steps;
        const float y = top + (bottom - top) * t;
        // The inside repeats the flare, so the wall doesn't thicken towards the hem, and stays
        // 0.004 off the ball's curve.
        profile.push_back({BodyRadiusAt(y, 0.004f) + flare * t * t, y, i == 0 || i == steps});
    }
    // The profile is a loop off the axis; close it back to its start so the lathe makes a closed ring.
    profile.push_back(profile.front());
    return MeshBuilder::Lathe(profile, Segments);
}

// Transform reverses the winding for the negative scale, so the copy still faces outwards.
Mesh Mirrored(const Mesh& part) {
    Mesh copy = part;
    MeshBuilder::Transform(copy, MeshBuilder::Place({0, 0, 0}, {-1, 1, 1}));
    return copy;
}

Mesh Pair(const Mesh& right) {
    Mesh both = right;
    MeshBuilder::Append(both, Mirrored(right));
    return both;
}

Mesh Hat() {
    Mesh hat = MeshBuilder::Lathe({{0.0f, 0.32f},
                                   {0.2f, 0.31f},
                                   {0.24f, 0.26f},
                                   {0.25f, 0.05f, true},
                                   {0.42f, 0.04f},
                                   {0.44f, 0.0f, true},
                                   {0.0f, 0.0f}},
                                  Segments);
    // The base sits at height 1.05, a little below the body's top at 1.1, so no gap shows between
    // them and the crown encloses the sprout.
    MeshBuilder::Transform(hat, MeshBuilder::Place({0.0f, C + R * 0.86f, 0.0f}, {1, 1, 1}, {0, 0, -8.0f}));
    return hat;
}

Mesh Watch() {
    // A strap round the left wrist and a round face on it.
    Mesh watch = MeshBuilder::Lathe({{0.07f, 0.03f, true},
                                     {0.07f, -0.03f, true},
                                     {0.052f, -0.03f, true},
                                     {0.052f, 0.03f, true},
                                     {0.07f, 0.03f}},
                                    16);
    Mesh face =
        MeshBuilder::Lathe({{0.0f, 0.02f}, {0.05f, 0.015f}, {0.05f, -0.01f, true}, {0.0f, -0.01f}}, 16);
    // Turning by -90 degrees about x points the dial's domed side to -z. The dial joins the strap
    // before the final tilt and move, so both stay together.
    MeshBuilder::Transform(face, MeshBuilder::Place({0.0f, 0.0f, -0.07f}, {1, 1, 1}, {-90.0f, 0, 0}));
    MeshBuilder::Append(watch, face);
    MeshBuilder::Transform(watch, MeshBuilder::Place({-0.56f, C - 0.16f, -0.02f}, {1, 1, 1}, {0, 0, -30.0f}));
    return watch;
}

Mesh Shoes() {
    return Pair(Blob({0.2f, 0.07f, -0.08f}, {0.14f, 0.09f, 0.2f}));
}

} // namespace

std::vector<MeshPart> MascotMeshes::Body() {
    std::vector<MeshPart> parts;
    Mesh body = MeshBuilder::Ball(24, 40);
    MeshBuilder::Transform(body, MeshBuilder::Place({0, C, 0}, {R, R * 0.96f, R}));
    parts.push_back({"PelloBody", std::move(body), Color::FromHex("#8FD3FE")});
    parts.push_back({"PelloEyes", Pair(Blob({0.16f, C + 0.2f, -R * 0.84f}, {0.1f, 0.13f, 0.06f})),
                     Color::FromHex("#FFFFFF")});
    // The pupils' front lies at -0.465 - 0.03 = -0.495 and the eyes' at -0.42 - 0.06 = -0.48, so
    // the pupils stand out in front.
    parts.push_back({"PelloPupils", Pair(Blob({0.15f, C + 0.18f, -R * 0.93f}, {0.055f, 0.075f, 0.03f})),
                     Color::FromHex("#3D2C4A")});
    parts.push_back({"PelloCheeks",
                     Pair(Blob({0.3f, C + 0.05f, -R * 0.84f}, {0.07f, 0.045f, 0.03f}, {0, -30.0f, 0})),
                     Color::FromHex("#FF9EB1")});
    parts.push_back(
        {"PelloFeet", Pair(Blob({0.2f, 0.06f, -0.05f}, {0.12f, 0.07f, 0.17f})), Color::FromHex("#6FBCEB")});
    Mesh arm = MeshBuilder::Capsule(0.34f, 0.075f, 8, 12);
    // The second point only gives the direction; the arm's length is the capsule's 0.34, slightly
    // more than the 0.315 between the points.
    MeshBuilder::Transform(arm, MeshBuilder::Along({0.42f, C + 0.02f, 0.0f}, {0.62f, C - 0.22f, -0.04f}));
    parts.push_back({"PelloArms", Pair(arm), Color::FromHex("#8FD3FE")});
    Mesh sprout = MeshBuilder::Capsule(0.16f, 0.025f, 6, 8);
    MeshBuilder::Transform(sprout, MeshBuilder::Place({0, C + R * 0.9f, 0}));
    MeshBuilder::Append(sprout,
                        Blob({0.07f, C + R * 0.9f + 0.16f, 0}, {0.09f, 0.035f, 0.05f}, {0, 0, 25.0f}));
    parts.push_back({"PelloSprout", std::move(sprout), Color::FromHex("#7ED9A6")});
    return parts;
}

MeshPart MascotMeshes::Outfit(std::string_view name) {
    struct Piece {
        std::string_view Name;
        const char* Hex;
        std::function<Mesh()> Build;
    };
    // Each row holds a builder, not a mesh, so a call builds only the piece asked for. Keep the
    // names in step with OutfitNames, which lists them separately.
    const Piece pieces[] = {
        {"PelloHat", "#FF6F91", Hat},
        {"PelloWatch", "#FFC93C", Watch},
        {"PelloShoes", "#FF8A65", Shoes},
        // Dresses: a short flared one and a long one with a collar band.
        {"PelloDressA", "#FFB7D5", [] { return Band(C + 0.0f, C - 0.4f, 0.02f, 0.12f); }},
        {"PelloDressB", "#C9B6FF",
         [] {
             Mesh dress = Band(C + 0.02f, C - 0.46f, 0.02f, 0.06f);
             // The collar straddles the dress's top edge and stands 0.02 further out, so it covers
             // that edge.
             MeshBuilder::Append(dress, Band(C + 0.03f, C - 0.03f, 0.04f));
             return dress;
         }},
        // Shirts: a tee, a longer striped-looking one with a hem band, a sweater with a thick collar.
        {"PelloShirtA", "#FFE08A", [] { return Band(C + 0.0f, C - 0.22f, 0.018f); }},
        {"PelloShirtB", "#A8E6CF",
         [] {
             Mesh shirt = Band(C + 0.0f, C - 0.28f, 0.018f);
             MeshBuilder::Append(shirt, Band(C - 0.22f, C - 0.28f, 0.03f));
             return shirt;
         }},
        {"PelloShirtC", "#FF9AA2",
         [] {
             // At 0.022 the shirt lies just under the pants' 0.024, so the pants are outermost
             // where the two overlap, from C - 0.2 to C - 0.26.
             Mesh shirt = Band(C + 0.0f, C - 0.26f, 0.022f);
             MeshBuilder::Append(shirt, Band(C + 0.01f, C - 0.06f, 0.045f));
             return shirt;
         }},
        // Pants: shorts, long pants over the feet, a band with braces, a pleated short skirt.
        {"PelloPantA", "#7FB3FF", [] { return Band(C - 0.2f, C - 0.42f, 0.024f); }},
        {"PelloPantB", "#5C7AEA",
         [] {
             Mesh pants = Band(C - 0.2f, C - 0.44f, 0.024f);
             Mesh leg = MeshBuilder::Capsule(0.26f, 0.1f, 8, 12);
             // The legs span heights 0.02 to 0.28 and the band ends at 0.18, so they overlap by
             // 0.1 and leave no gap.
             MeshBuilder::Transform(leg, MeshBuilder::Place({0.2f, 0.02f, -0.03f}));
             MeshBuilder::Append(pants, Pair(leg));
             return pants;
         }},
        {"PelloPantC", "#F6A96C",
         [] {
             Mesh pants = Band(C - 0.2f, C - 0.44f, 0.024f);
             // Braces up the front to the chest, just off the body.
             const Vector3 from(0.18f, C - 0.22f, -0.46f);
             const Vector3 to(0.2f, C + 0.02f, -0.5f);
             // Along doesn't stretch the mesh, so the capsule is made exactly as long as the
             // distance it has to bridge.
             Mesh brace = MeshBuilder::Capsule(glm::length(to - from), 0.022f, 4, 8);
             MeshBuilder::Transform(brace, MeshBuilder::Along(from, to));
             MeshBuilder::Append(pants, Pair(brace));
             return pants;
         }},
        {"PelloPantD", "#B5EAD7", [] { return Band(C - 0.2f, C - 0.42f, 0.024f, 0.1f); }},
    };
    for (const Piece& piece : pieces)
        if (piece.Name == name)
            return {std::string(name), piece.Build(), Color::FromHex(piece.Hex)};
    // The requested name is kept, so an unknown piece shows by its empty mesh and not by its name.
    return {std::string(name), Mesh{}, Color{}};
}

std::vector<std::string_view> MascotMeshes::OutfitNames() {
    return {"PelloHat",    "PelloWatch",  "PelloShoes", "PelloDressA", "PelloDressB", "PelloShirtA",
            "PelloShirtB", "PelloShirtC", "PelloPantA", "PelloPantB",  "PelloPantC",  "PelloPantD"};
}

} // namespace Velto::Art
