// Game code's door to the tween engine: one call per kind of tween, and the operations by target.
#pragma once

#include <functional>

#include "platform/Math.hpp"
#include "platform/tween/Tween.hpp"

namespace Engine {

class IAlphaTarget;
class Object;
class RectTransform;
class Transform;

class Tweens {
public:
    // Back to the default settings: out-quadratic ease, auto-kill on completion, restart loops.
    static void Init();

    // Durations are seconds; a tween starts from the value its target has when its delay has passed.
    static Tween Move(Transform& transform, const Vector3& end, float duration, bool snapping = false);
    static Tween LocalMove(Transform& transform, const Vector3& end, float duration, bool snapping = false);
    static Tween LocalMoveX(Transform& transform, float endX, float duration, bool snapping = false);
    static Tween LocalScale(Transform& transform, const Vector3& end, float duration);
    // Absolute: turns to the Euler angles (degrees). Relative: adds them about the start's own axes, so
    // more than half a turn is possible.
    static Tween LocalRotate(Transform& transform, const Vector3& endDegrees, float duration);
    static Tween AnchorMove(RectTransform& rect, const Vector2& end, float duration, bool snapping = false);
    // Shakes the local position around where it is and ends exactly there. strength: world units per
    // axis; vibrato: direction changes per second; randomness: degrees; fadeOut: the swings die away.
    static Tween ShakePosition(Transform& transform, float duration, const Vector3& strength,
                               int vibrato = 10, float randomness = 90, bool snapping = false,
                               bool fadeOut = true);
    // owner is the object whose destruction ends the fade (usually the component that is the target).
    static Tween Fade(Object& owner, IAlphaTarget& target, float endAlpha, float duration);
    template <class T> static Tween Fade(T& target, float endAlpha, float duration) {
        return Fade(static_cast<Object&>(target), static_cast<IAlphaTarget&>(target), endAlpha, duration);
    }
    // Value tweens: the getter gives the start value, the setter receives every new value.
    static Tween ToFloat(std::function<float()> getter, std::function<void(float)> setter, float end,
                         float duration);
    // Writes straight into value, the cheapest tween there is: while it simply runs (no target, update
    // callback, snapping, delay or real time) it is stepped in a batch, before the other tweens of the
    // frame. The value must outlive the tween: give the tween the object that holds it as its target
    // (SetTarget) unless it lives longer than the tween.
    static Tween ToFloat(float& value, float end, float duration);
    static Tween ToInt(std::function<int()> getter, std::function<void(int)> setter, int end, float duration);
    // A rigid body moved through its kinematic move each frame; body is the tween's target.
    static Tween BodyMove(Object& body, std::function<Vector3()> getPosition,
                          std::function<void(const Vector3&)> movePosition, const Vector3& end,
                          float duration, bool snapping = false);
    template <class Body>
    static Tween BodyMove(Body& body, const Vector3& end, float duration, bool snapping = false) {
        return BodyMove(
            static_cast<Object&>(body), [&body] { return body.GetPosition(); },
            [&body](const Vector3& position) { body.MovePosition(position); }, end, duration, snapping);
    }

    // By target (the transform, body or component a tween was made for): the number of tweens affected.
    static int Kill(const Object& target, bool complete = false);
    static int Pause(const Object& target);
    static int Play(const Object& target);
    static void KillAll();
};

} // namespace Engine
