// What the builders of the game scene hand each other: the objects a manager or a control refers to,
// made by one builder and wired by another.
#pragma once

#include <vector>

#include "platform/Ref.hpp"

namespace Engine {
class Animator;
class GameObject;
class MeshRenderer;
class PaintableTexture;
class Renderer;
class TweenAnimation;
} // namespace Engine
class EnvironmentObject;
class Hand;
class PaintBucket;

namespace Pello {

struct GameSceneParts {
    // The table: buckets in deal order, the hand and its flat print surface.
    std::vector<Engine::Ref<PaintBucket>> Buckets;
    Engine::Ref<Hand> HandScript;
    Engine::Ref<Engine::Renderer> HandStepOne;
    Engine::Ref<Engine::Renderer> FlatHand;
    std::vector<Engine::Ref<Engine::PaintableTexture>> PaintableTextures;
    std::vector<EnvironmentObject*> Environments;

    // The canvas and what is printed on it.
    Engine::Ref<Engine::MeshRenderer> Canvas;
    Engine::Ref<Engine::Renderer> HandStepTwo;
    Engine::Ref<Engine::Renderer> PrintedHand;
    Engine::Ref<Engine::Animator> PrintAnimator;
    Engine::Ref<Engine::GameObject> HandRotator;
    Engine::Ref<Engine::GameObject> HandCanvasRotator;
    Engine::Ref<Engine::GameObject> AnimalParent;
    Engine::Ref<Engine::GameObject> Sparks;
    Engine::Ref<Engine::GameObject> SideConfetti;
    Engine::Ref<Engine::GameObject> Explosion;
    Engine::Ref<Engine::TweenAnimation> PrintedHandEntry;
};

} // namespace Pello
