// The low-poly scenery behind the table for each of the three environments: a curved sky backdrop
// (mapped for the environment's "sky_env0n" gradient) and a few soft shapes in the environment's colours.
#pragma once

#include <vector>

#include "art/MeshPart.hpp"

namespace Velto::Art {

class SceneryMeshes {
public:
    // environment: 0, 1 or 2 (Environment01 to Environment03); others give the first.
    static std::vector<MeshPart> Build(int environment);
    // The table's wood colour in each environment.
    static Engine::Color TableColor(int environment);
};

} // namespace Velto::Art
