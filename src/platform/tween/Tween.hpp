// A weak handle to one running tween: settings, callbacks and playback operations. A handle outlives its
// tween safely; once the tween is killed every operation does nothing and the queries read false.
#pragma once

#include <cstdint>
#include <functional>

#include "platform/Math.hpp"
#include "platform/tween/Ease.hpp"
#include "platform/tween/TweenSlot.hpp"

namespace Engine {

class Object;

class Tween {
public:
    Tween() = default;
    Tween(uint32_t slot, uint32_t id) : _slot(slot), _id(id) {}

    bool IsActive() const;
    bool IsPlaying() const;
    // True once every loop has played (only observable with auto-kill off).
    bool IsComplete() const;
    // Seconds into the current loop, delay not counted.
    float GetElapsed() const;

    Tween& SetEase(Ease ease);
    Tween& SetDelay(float seconds);
    // loops in all (1 plays once; -1 never ends).
    Tween& SetLoops(int loops, LoopType loopType = LoopType::Restart);
    // The end value is an offset from the start value.
    Tween& SetRelative(bool relative = true);
    // Values are rounded to whole numbers.
    Tween& SetSnapping(bool snapping = true);
    // With useRealTime the tween runs on unscaled real time and ignores the time scale.
    Tween& SetUpdate(bool useRealTime);
    Tween& SetAutoKill(bool autoKill = true);
    // The object whose destruction ends the tween silently, and by which it is killed or paused.
    Tween& SetTarget(Object& target);
    // Ties the tween to what it belongs to (for any kind): it ends silently with that object, and the
    // by-target operations given that object reach it too.
    Tween& SetLink(Object& owner);
    // Starts from this value instead of the one the target has when the tween starts. Rotations take Euler
    // degrees; scalar kinds (fades, value tweens, the local-x move) take the float form.
    Tween& SetFrom(const Vector3& from);
    Tween& SetFrom(float from);
    Tween& OnUpdate(std::function<void()> callback);
    Tween& OnComplete(std::function<void()> callback);

    // With complete, the tween first jumps to its end and reports completion.
    void Kill(bool complete = false);
    void Pause();
    void Play();
    // Back to the start values and playing again, with the delay again when includeDelay.
    void Restart(bool includeDelay = true);
    // Back to the start values, paused.
    void Rewind();
    // Jumps to the end, reports completion and, with auto-kill, ends.
    void Complete();

    bool operator==(const Tween& other) const = default;

private:
    friend class TweenEngine;
    TweenSlot* Resolve() const;

    uint32_t _slot = 0;
    uint32_t _id = 0;
};

} // namespace Engine
