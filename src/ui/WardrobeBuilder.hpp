// Builds the wardrobe screen's scene objects: the mascot's outfit pieces and the screen's controls (the
// dress row, the shirt and pants choosers, the accessory toggles), wired to a PelloUIManager.
#pragma once

#include "platform/GameObject.hpp"
#include "ui/PelloUIManager.hpp"

class WardrobeBuilder {
public:
    // controlsParent: a user-interface element under a canvas; the screen fills it and its manager sits on
    // the screen's root object. mascotParent: where the mascot model goes (its pieces are plain objects).
    // The accessory toggles start off with their pieces hidden; the dress starts at None.
    static PelloUIManager& Build(Engine::GameObject& controlsParent, Engine::GameObject& mascotParent);
    // The same with the mascot under the screen's own root, so it comes and goes with the screen.
    static PelloUIManager& Build(Engine::GameObject& parent);

    // Names of the objects made, for scene wiring and tests.
    static constexpr const char* ScreenName = "Wardrobe";
    static constexpr const char* MascotName = "Pello";

private:
    // mascotParent null: the screen's root.
    static PelloUIManager& Build(Engine::GameObject& controlsParent, Engine::GameObject* mascotParent);
};
