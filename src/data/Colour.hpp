// One paint colour (its bucket material and its colour) and the list of them.
#pragma once

#include <vector>

#include "data/PaintColorType.hpp"
#include "platform/Math.hpp"
#include "platform/assets/AssetDefinitions.hpp"

namespace Velto::Data {

class Colour {
public:
    ::PaintColorType PaintColorType = ::PaintColorType::Red;
    // Material of the bucket's paint cylinder.
    Engine::MaterialHandle PaintCylinderMaterial;
    Engine::Color PaintColor;
};

class ColourData {
public:
    std::vector<Colour> Colours;
};

} // namespace Velto::Data
