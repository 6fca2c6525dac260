// Builds the wardrobe screen's scene objects: the mascot with its body and outfit pieces drawn, and the
// screen's controls (the dress row, the shirt and pants choosers, the accessory toggles), wired to a
// PelloUIManager.
#pragma once

#include "platform/GameObject.hpp"
#include "ui/PelloUIManager.hpp"

class WardrobeBuilder {
public:
    // controlsParent: a user-interface element under a canvas; the screen fills it and its manager sits on
    // the screen's root object. mascotParent: a world object the mascot stands on (its feet at the
    // parent's origin, facing its -z); every body part and outfit piece draws the art's mesh in its own
    // pastel material, so a piece switched off is no longer drawn. The accessory toggles start off with
    // their pieces hidden; the dress starts at None.
    static PelloUIManager& Build(Engine::GameObject& controlsParent, Engine::GameObject& mascotParent);
    // The same with the mascot under the screen's own root, for a screen whose mascot is never drawn
    // (a screen hides by its canvas, which a world mesh does not follow).
    static PelloUIManager& Build(Engine::GameObject& parent);

    // Names of the objects made, for scene wiring and tests.
    static constexpr const char* ScreenName = "Wardrobe";
    static constexpr const char* MascotName = "Pello";
    // The mascot's two groups: the body parts, and the outfit pieces the manager switches.
    static constexpr const char* BodyName = "Body";
    static constexpr const char* OutfitName = "Outfit";

private:
    // mascotParent null: the screen's root.
    static PelloUIManager& Build(Engine::GameObject& controlsParent, Engine::GameObject* mascotParent);
};
