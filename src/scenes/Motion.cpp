/*
 * Adds tween components configured from code and returns them, so a builder can keep the reference
 * and the game can restart the motion later. Pop and SlideTo each fill in a setup and go through
 * Add.
 */
#include "scenes/Motion.hpp"

#include "platform/GameObject.hpp"
#include "platform/tween/TweenAnimation.hpp"

namespace Pello {

Engine::TweenAnimation& Motion::Add(Engine::GameObject& object, const Engine::TweenAnimationSetup& setup) {
    auto& tween = object.AddComponent<Engine::TweenAnimation>();
    tween.Setup(setup);
    return tween;
}

Engine::TweenAnimation& Motion::Pop(Engine::GameObject& object, float fromScale, float seconds) {
    // The setup is given only an end value, so the object is shrunk here and rests at fromScale,
    // 0.85 for the printed hand, until the tween runs.
    object.GetTransform().SetLocalScale(Engine::Vector3(fromScale));
    Engine::TweenAnimationSetup pop;
    pop.Kind = Engine::TweenAnimationKind::LocalScale;
    pop.EndValue = Engine::Vector3(1.0f);
    pop.Duration = seconds;
    pop.EaseType = Engine::Ease::OutBack;
    pop.AutoPlay = false;
    pop.AutoKill = false;
    return Add(object, pop);
}

Engine::TweenAnimation& Motion::SlideTo(Engine::GameObject& object, Engine::Vector2 place, float seconds) {
    Engine::TweenAnimationSetup slide;
    slide.Kind = Engine::TweenAnimationKind::AnchorMove;
    slide.EndValue = {place.x, place.y, 0.0f};
    slide.Duration = seconds;
    slide.AutoPlay = false;
    slide.AutoKill = false;
    return Add(object, slide);
}

} // namespace Pello
