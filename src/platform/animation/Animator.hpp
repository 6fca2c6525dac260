// Plays an animator controller on its object: one current state, advanced each frame on scaled time by
// the animation system, writing local poses and float channels and firing the clip's events.
#pragma once

#include <functional>
#include <limits>
#include <string>
#include <string_view>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Ref.hpp"
#include "platform/animation/AnimatorController.hpp"

namespace Engine {

class Transform;

class Animator : public Behaviour {
public:
    // Passed as normalizedTime: restart a state from its beginning unless it is already playing.
    static constexpr float KeepTime = -std::numeric_limits<float>::infinity();

    explicit Animator(AnimatorController controller = {});
    // A copy has the same controller and values but no bindings: the scene binds the copy's receivers.
    Animator(const Animator& other);
    PELLO_CLONEABLE(Animator)

    // Switches to the named state at normalizedTime (0 start, 1 end; a looping state wraps). Only the
    // base layer exists, so layer must be -1 or 0. An unknown state or layer logs an error and changes
    // nothing.
    void Play(std::string_view state, int layer = -1, float normalizedTime = KeepTime);
    // Advances the current state by deltaSeconds of game time times the speeds, fires the events crossed
    // and writes the pose. Update(0) only writes the pose of the current time.
    void Update(float deltaSeconds);
    // Back to the default state at its start, parameters at their defaults and the animated transforms at
    // the pose they had when the animator was first bound. The pose is written by the next update.
    void Rebind();

    // Unknown parameters log a warning; reads of them return 0 / false.
    void SetFloat(std::string_view name, float value);
    float GetFloat(std::string_view name) const;
    void SetBool(std::string_view name, bool value);
    bool GetBool(std::string_view name) const;

    // The operation an event of that name invokes. An event whose name has nothing bound logs an error.
    void BindEvent(std::string functionName, std::function<void()> operation);
    // Binds an operation of a scene object through a weak reference: once the receiver is gone (or
    // marked for destruction) the event quietly does nothing.
    template <class T> void BindEvent(std::string functionName, T& receiver, void (T::*operation)()) {
        Ref<T> target(receiver);
        BindEvent(std::move(functionName), [target, operation] {
            T* live = target.Get();
            if (live != nullptr && !live->IsMarkedForDestroy())
                (live->*operation)();
        });
    }
    // Receives the value of a float channel each time the pose is written.
    void BindProperty(std::string property, std::function<void(float)> setter);

    const std::string& GetCurrentStateName() const;
    bool IsInState(std::string_view name) const { return GetCurrentStateName() == name; }
    // Completed loops plus the fraction of the current one; 1 once a state that does not loop has ended.
    float GetNormalizedTime() const;
    // Seconds into the current state's clip.
    float GetStateTime() const { return _time; }
    const AnimatorController& GetController() const { return _controller; }

    // Playback speed of the whole animator; 0 pauses it.
    float Speed = 1;

    void Awake() override;
    void OnEnable() override;
    void OnDisable() override;

private:
    struct BoundTransform {
        std::string Path;
        Ref<Transform> Target;
        Vector3 DefaultPosition;
        Quaternion DefaultRotation;
        Vector3 DefaultScale;
    };

    int FindState(std::string_view name) const;
    template <class T>
    int FindParameter(const std::vector<std::pair<std::string, T>>& list, std::string_view name) const;
    void EnterState(int index, float normalizedTime);
    void ApplyTransitions();
    float StateSpeed() const;
    // Moves the clip time, crossing loops and next states. When an event switches state or destroys the
    // animator, the rest of the step is dropped.
    void Advance(float step);
    // False when a handler switched state or destroyed this animator.
    bool FireEvents(float from, float to, bool includeEnd);
    void Evaluate();
    void Bind();
    Transform* Resolve(const std::string& path) const;

    AnimatorController _controller;
    std::vector<float> _floatValues;
    std::vector<bool> _boolValues;
    std::vector<std::pair<std::string, std::function<void()>>> _events;
    std::vector<std::pair<std::string, std::function<void(float)>>> _properties;
    std::vector<BoundTransform> _bound;
    int _current = -1;
    // Seconds into the current clip, within [0, Length].
    float _time = 0;
    int _completedLoops = 0;
    bool _finished = false;
    bool _bindDone = false;
    // Bumped by every state change, so event handlers that switch state stop the step that called them.
    unsigned _playGeneration = 0;
};

} // namespace Engine
