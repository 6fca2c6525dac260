// The player's hand: the cartoon 3D hand of step one (palm and five fingers, back of the hand up, fingers
// towards +z) and the flat hand shape that the print uses, both laid out from HandLayout.
#pragma once

#include "platform/render/Mesh.hpp"

namespace Velto::Art {

class HandMeshes {
public:
    // World units: the layout's picture units. Uvs of the paintable texture: the palm fills the lower half
    // (v 0..0.5), each finger a strip of the upper half, thumb to little finger from left to right.
    static Engine::Mesh Hand();
    // In the x/z plane at y = 0, facing +y; uvs are the x and z of the layout mapped from -1..1 onto
    // 0..1, so a print lines up with the animal picture drawn around it.
    static Engine::Mesh FlatHand();
};

} // namespace Velto::Art
