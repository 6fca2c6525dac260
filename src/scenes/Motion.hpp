// The configured tweens the scene builders put on objects: a pop to full size, a slide to a place, or
// any other set-up, each held by a tween component the game restarts.
#pragma once

#include "platform/Math.hpp"

namespace Engine {
class GameObject;
class TweenAnimation;
struct TweenAnimationSetup;
} // namespace Engine

namespace Pello {

class Motion {
public:
    static Engine::TweenAnimation& Add(Engine::GameObject& object, const Engine::TweenAnimationSetup& setup);
    // Starts the object at fromScale and grows it to full size with a little overshoot, when restarted.
    static Engine::TweenAnimation& Pop(Engine::GameObject& object, float fromScale, float seconds);
    // Moves a rectangle's anchored position to place (canvas units), when restarted.
    static Engine::TweenAnimation& SlideTo(Engine::GameObject& object, Engine::Vector2 place, float seconds);
};

} // namespace Pello
