// The named pictures, materials, clips and object templates the default configuration refers to, with
// their definitions (colours from the game's palette), registered before that configuration is read.
#pragma once

#include "platform/assets/AssetRegistry.hpp"

namespace Velto::Data {

class DefaultAssets {
public:
    // Adds every default asset whose name is not registered yet, so a frontend that registered its own
    // definition first keeps it.
    static void Register(Engine::AssetRegistry& registry);
};

} // namespace Velto::Data
