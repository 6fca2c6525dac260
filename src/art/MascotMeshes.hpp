// Pello, the round mascot, and each outfit piece as its own mesh that fits over the body: hat, watch,
// shoes, the two dresses, three shirts and four pants. Pello stands on y = 0 facing -z (the camera).
#pragma once

#include <string_view>
#include <vector>

#include "art/MeshPart.hpp"

namespace Velto::Art {

class MascotMeshes {
public:
    // The body parts: "PelloBody", "PelloEyes", "PelloPupils", "PelloCheeks", "PelloFeet", "PelloArms",
    // "PelloSprout".
    static std::vector<MeshPart> Body();
    // One outfit piece by name ("PelloHat", "PelloWatch", "PelloShoes", "PelloDressA", "PelloDressB",
    // "PelloShirtA" ... "PelloShirtC", "PelloPantA" ... "PelloPantD"); an empty part for any other name.
    static MeshPart Outfit(std::string_view name);
    static std::vector<std::string_view> OutfitNames();

    // Body radius and the height of its centre, world units.
    static constexpr float BodyRadius = 0.5f;
    static constexpr float BodyCentre = 0.62f;
};

} // namespace Velto::Art
