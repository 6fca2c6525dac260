// What the stage builders of the game scene fill in: the scene data of the scene-wide managers. Each
// reference is set once, by the builder that makes its object, under the manager's own field name.
#pragma once

#include "game/EnvironmentManager.hpp"
#include "paint/PaintManager.hpp"

namespace Pello {

struct GameSceneParts {
    PaintManager::Setup Paint;
    EnvironmentManager::Setup Environment;
};

} // namespace Pello
