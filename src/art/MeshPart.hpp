// A named mesh with the colour of its material: the pieces of the scenery and of the mascot.
#pragma once

#include <string>

#include "platform/Math.hpp"
#include "platform/render/Mesh.hpp"

namespace Velto::Art {

struct MeshPart {
    std::string Name;
    Engine::Mesh Mesh;
    Engine::Color Color;
};

} // namespace Velto::Art
