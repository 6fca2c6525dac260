/*
 * Runs a state machine over animation clips. Each Update applies at most one bool transition, lets
 * Advance move the clip time while FireEvents calls the handlers crossed, and then has Evaluate
 * write the pose. All state changes go through EnterState, which resets the clip time and bumps
 * _playGeneration. Handlers may switch state or destroy the animator in the middle of a step, so
 * the code after a handler call checks for both before it goes on. Bind must have resolved the
 * curve paths before Evaluate can move a transform.
 */
#include "platform/animation/Animator.hpp"

#include <algorithm>
#include <cmath>

#include "platform/GameObject.hpp"
#include "platform/Log.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/animation/AnimatorSystem.hpp"

namespace Engine {
namespace {

// A huge step (a long frame at a high speed on a short loop) still ends; the pose stays exact.
constexpr int MaximumLoopsPerStep = 10000;

// GetCurrentStateName returns a reference, so the answer for "no state" needs storage that
// outlives the call.
const std::string noState;

// Returns the index of the first entry with that name, or -1. For parameters the same index is
// valid in _floatValues or _boolValues.
template <class T> int FindNamed(const std::vector<std::pair<std::string, T>>& list, std::string_view name) {
    for (size_t i = 0; i < list.size(); ++i)
        if (list[i].first == name)
            return static_cast<int>(i);
    return -1;
}

} // namespace

// Events are sorted once here so that FireEvents can walk them in time order. The stable sort
// keeps events with equal times in their listed order.
Animator::Animator(AnimatorController controller) : _controller(std::move(controller)) {
    for (AnimatorState& state : _controller.States) {
        auto& events = state.Clip.Events;
        std::stable_sort(events.begin(), events.end(),
                         [](const AnimationEvent& a, const AnimationEvent& b) { return a.Time < b.Time; });
    }
    // The value lists run parallel to the controller's parameter lists, so both must keep the same
    // order and size.
    for (const auto& entry : _controller.Floats)
        _floatValues.push_back(entry.second);
    for (const auto& entry : _controller.Bools)
        _boolValues.push_back(entry.second);
    if (!_controller.States.empty()) {
        // An unknown default name falls back to the first state.
        int index = _controller.DefaultState.empty() ? 0 : FindState(_controller.DefaultState);
        EnterState(index < 0 ? 0 : index, 0);
    }
}

// _bound is left out because its targets belong to the original's children. _bindDone stays false,
// so the copy resolves the paths under its own object and takes its default pose from there.
Animator::Animator(const Animator& other)
    : Behaviour(other), Speed(other.Speed), _controller(other._controller), _floatValues(other._floatValues),
      _boolValues(other._boolValues), _current(other._current), _time(other._time),
      _completedLoops(other._completedLoops), _finished(other._finished) {}

void Animator::Awake() {
    Bind();
}

void Animator::OnEnable() {
    Runtime::Current().Service<AnimatorSystem>().Add(*this);
}

// The runtime or the system may already be gone when this is called, so neither is assumed to
// exist.
void Animator::OnDisable() {
    if (Runtime::HasCurrent())
        if (auto* system = Runtime::Current().FindService<AnimatorSystem>())
            system->Remove(*this);
}

int Animator::FindState(std::string_view name) const {
    for (size_t i = 0; i < _controller.States.size(); ++i)
        if (_controller.States[i].Name == name)
            return static_cast<int>(i);
    return -1;
}

void Animator::Play(std::string_view state, int layer, float normalizedTime) {
    if (layer != -1 && layer != 0) {
        Log::Error("Animator on '" + GetGameObject().GetName() + "': there is no layer " +
                   std::to_string(layer) + ".");
        return;
    }
    int index = FindState(state);
    if (index < 0) {
        Log::Error("Animator on '" + GetGameObject().GetName() + "': no state named '" + std::string(state) +
                   "'.");
        return;
    }
    // KeepTime on the current state returns without touching the generation, so a handler that
    // asks for the state already playing does not cut the step short. An explicit time restarts
    // even the current state.
    if (normalizedTime == KeepTime || std::isnan(normalizedTime)) {
        if (index == _current)
            return;
        normalizedTime = 0;
    }
    EnterState(index, normalizedTime);
}

// Index must be valid. In a looping state the whole part becomes completed loops: 2.25 on a 4
// second clip gives 2 loops and _time 1, and -0.25 gives -1 loops and _time 3. Other states clamp
// to 0..1.
void Animator::EnterState(int index, float normalizedTime) {
    const AnimatorState& state = _controller.States[static_cast<size_t>(index)];
    if (state.Loop) {
        _completedLoops = static_cast<int>(std::floor(normalizedTime));
        normalizedTime -= std::floor(normalizedTime);
    } else {
        _completedLoops = 0;
        normalizedTime = std::clamp(normalizedTime, 0.0f, 1.0f);
    }
    _current = index;
    _time = normalizedTime * std::max(state.Clip.Length, 0.0f);
    // Cleared even when entering at the very end, so the next Advance still fires the events at
    // the clip's end before the state finishes.
    _finished = false;
    // Counts restarts of the same state too, which a comparison of _current would miss.
    ++_playGeneration;
}

// Only transforms that are already bound go back to their stored pose. Entering the default state
// bumps the generation, so a handler that calls this ends the running step.
void Animator::Rebind() {
    for (const BoundTransform& bound : _bound) {
        if (Transform* target = bound.Target.Get()) {
            target->SetLocalPosition(bound.DefaultPosition);
            target->SetLocalRotation(bound.DefaultRotation);
            target->SetLocalScale(bound.DefaultScale);
        }
    }
    for (size_t i = 0; i < _controller.Floats.size(); ++i)
        _floatValues[i] = _controller.Floats[i].second;
    for (size_t i = 0; i < _controller.Bools.size(); ++i)
        _boolValues[i] = _controller.Bools[i].second;
    // Paths are looked up again: objects may have been added under the animator since it was bound.
    for (BoundTransform& bound : _bound) {
        if (!bound.Target.IsAbsent())
            continue;
        // A path found now takes the object's present pose as its default. One still not found
        // keeps its entry and is tried again at the next rebind.
        if (Transform* target = Resolve(bound.Path))
            bound = {bound.Path, target, target->GetLocalPosition(), target->GetLocalRotation(),
                     target->GetLocalScale()};
    }
    if (!_controller.States.empty()) {
        int index = _controller.DefaultState.empty() ? 0 : FindState(_controller.DefaultState);
        EnterState(index < 0 ? 0 : index, 0);
    }
}

// Parameters are found by name each time, as the game's own code does; a miss is a scene mistake.
template <class T>
int Animator::FindParameter(const std::vector<std::pair<std::string, T>>& list, std::string_view name) const {
    int index = FindNamed(list, name);
    if (index < 0)
        Log::Warning("Animator on '" + GetGameObject().GetName() + "': parameter '" + std::string(name) +
                     "' does not exist.");
    return index;
}

void Animator::SetFloat(std::string_view name, float value) {
    int index = FindParameter(_controller.Floats, name);
    if (index >= 0)
        _floatValues[static_cast<size_t>(index)] = value;
}

float Animator::GetFloat(std::string_view name) const {
    int index = FindParameter(_controller.Floats, name);
    return index >= 0 ? _floatValues[static_cast<size_t>(index)] : 0.0f;
}

void Animator::SetBool(std::string_view name, bool value) {
    int index = FindParameter(_controller.Bools, name);
    if (index >= 0)
        _boolValues[static_cast<size_t>(index)] = value;
}

bool Animator::GetBool(std::string_view name) const {
    int index = FindParameter(_controller.Bools, name);
    return index >= 0 && _boolValues[static_cast<size_t>(index)];
}

// Each name has one receiver, and binding it again replaces the old one. An empty function counts
// as unbound when the event fires.
void Animator::BindEvent(std::string functionName, std::function<void()> operation) {
    int index = FindNamed(_events, functionName);
    if (index >= 0)
        _events[static_cast<size_t>(index)].second = std::move(operation);
    else
        _events.emplace_back(std::move(functionName), std::move(operation));
}

void Animator::BindProperty(std::string property, std::function<void(float)> setter) {
    int index = FindNamed(_properties, property);
    if (index >= 0)
        _properties[static_cast<size_t>(index)].second = std::move(setter);
    else
        _properties.emplace_back(std::move(property), std::move(setter));
}

const std::string& Animator::GetCurrentStateName() const {
    return _current < 0 ? noState : _controller.States[static_cast<size_t>(_current)].Name;
}

// Two finished loops plus 1 second of a 4 second clip give 2.25. A clip without length reports 1,
// which also avoids dividing by zero.
float Animator::GetNormalizedTime() const {
    if (_current < 0)
        return 0;
    float length = _controller.States[static_cast<size_t>(_current)].Clip.Length;
    if (length <= 0)
        return 1;
    return static_cast<float>(_completedLoops) + _time / length;
}

// Multiplies the speeds: animator 2, state 0.5 and parameter 3 give 3. A speed parameter that does
// not exist reads as 0 and so holds the state still.
float Animator::StateSpeed() const {
    const AnimatorState& state = _controller.States[static_cast<size_t>(_current)];
    float speed = Speed * state.Speed;
    if (!state.SpeedParameter.empty())
        speed *= GetFloat(state.SpeedParameter);
    return speed;
}

// The first transition in list order whose condition holds decides, and later ones are not looked
// at, even when its target is unknown or already current.
void Animator::ApplyTransitions() {
    const AnimatorState& state = _controller.States[static_cast<size_t>(_current)];
    for (const AnimatorTransition& transition : state.Transitions) {
        // A missing parameter reads as false, so it satisfies a transition whose WhenValue is
        // false.
        if (GetBool(transition.BoolParameter) != transition.WhenValue)
            continue;
        int target = FindState(transition.Target);
        if (target < 0) {
            Log::Error("Animator on '" + GetGameObject().GetName() + "': transition to unknown state '" +
                       transition.Target + "'.");
            return;
        }
        // Without this check, a state that targets itself would start over on every update while
        // the bool holds.
        if (target != _current)
            EnterState(target, 0);
        return;
    }
}

void Animator::Update(float deltaSeconds) {
    if (_current < 0)
        return;
    if (!_bindDone)
        Bind();
    ApplyTransitions();
    // Read after the transitions, so the step uses the speed of the state just entered.
    float step = deltaSeconds * StateSpeed();
    // Taken before any handler can run, because members must not be read once the animator is
    // destroyed.
    Ref<Animator> self(this);
    // Playing backwards is not supported; a negative speed holds the pose like a zero one.
    if (step > 0)
        Advance(step);
    // An event handler may have destroyed the animator; one that switched state gets its first pose now.
    if (!self || IsGoingAway())
        return;
    Evaluate();
}

// Consumes the step piece by piece, up to the clip's end each time. For a looping 1 second clip at
// 0.75 with step 0.5, it fires the events from 0.75 to 1, counts a loop, then plays the remaining
// 0.25 from the start.
void Animator::Advance(float step) {
    // The limit also ends a chain of zero-length states that lead to each other, since those never
    // use up any of the step.
    for (int loops = 0; step > 0 && loops < MaximumLoopsPerStep; ++loops) {
        const AnimatorState& state = _controller.States[static_cast<size_t>(_current)];
        float length = std::max(state.Clip.Length, 0.0f);
        // A finished state stays at its end and fires nothing more until EnterState clears the
        // flag.
        if (_finished)
            return;
        float end = _time + step;
        if (end < length) {
            // On false, _time is left alone: a handler has set it for another state, or the
            // animator is going away.
            if (FireEvents(_time, end, false))
                _time = end;
            return;
        }
        if (!FireEvents(_time, length, true))
            return;
        step = end - length;
        // A looping clip without length would never consume the step, so it is handled like a
        // state that ends.
        if (state.Loop && length > 0) {
            _time = 0;
            ++_completedLoops;
            continue;
        }
        if (!state.NextState.empty()) {
            int next = FindState(state.NextState);
            if (next >= 0) {
                // The rest of the frame plays at the next state's own speed.
                float speed = StateSpeed();
                EnterState(next, 0);
                // The leftover is in clip seconds, so it is divided by the old speed and
                // multiplied by the new one: 0.5 left at speed 2 is 0.25 seconds of game time, or
                // 0.75 at speed 3. The old speed can be 0 here if a handler has just paused the
                // animator.
                step = speed > 0 ? step / speed * StateSpeed() : 0;
                continue;
            }
            Log::Error("Animator on '" + GetGameObject().GetName() + "': next state '" + state.NextState +
                       "' does not exist.");
        }
        // Reached with no next state or an unknown one; the last pose is held.
        _time = length;
        _finished = true;
        return;
    }
}

// Covers the times from `from` up to but not including `to`, so an event exactly between two steps
// fires once, in the later one. includeEnd adds the end itself for the piece that reaches the end
// of the clip.
bool Animator::FireEvents(float from, float to, bool includeEnd) {
    Ref<Animator> self(this);
    unsigned generation = _playGeneration;
    int stateIndex = _current;
    // Indexed: a handler cannot change the controller, but it may switch state, which ends this loop.
    size_t count = _controller.States[static_cast<size_t>(stateIndex)].Clip.Events.size();
    for (size_t i = 0; i < count; ++i) {
        const AnimatorState& state = _controller.States[static_cast<size_t>(stateIndex)];
        const AnimationEvent& event = state.Clip.Events[i];
        // Events outside the clip move to its nearest end, so one at 5 seconds in a 2 second clip
        // fires at 2.
        float at = std::clamp(event.Time, 0.0f, std::max(state.Clip.Length, 0.0f));
        if (at < from || at > to || (at == to && !includeEnd))
            continue;
        int bound = FindNamed(_events, event.FunctionName);
        if (bound < 0 || !_events[static_cast<size_t>(bound)].second) {
            Log::Error("Animation event '" + event.FunctionName + "' of state '" + state.Name + "' on '" +
                       GetGameObject().GetName() + "' has no receiver.");
            continue;
        }
        // The handler may rebind this animator; call a copy so the binding can be replaced safely.
        std::function<void()> operation = _events[static_cast<size_t>(bound)].second;
        operation();
        // The weak reference must be tested first, since the other two checks read the animator
        // itself.
        if (!self || IsGoingAway() || _playGeneration != generation)
            return false;
    }
    return true;
}

// Writes the pose at _time and does not move the time. Curves whose target is missing are skipped,
// as are float channels with nothing bound, without a log message.
void Animator::Evaluate() {
    const AnimatorState& state = _controller.States[static_cast<size_t>(_current)];
    for (const TransformCurve& curve : state.Clip.Transforms) {
        Transform* target = nullptr;
        for (const BoundTransform& bound : _bound)
            if (bound.Path == curve.Path)
                target = bound.Target.Get();
        if (target == nullptr)
            continue;
        if (!curve.Position.empty())
            target->SetLocalPosition(SampleCurve(curve.Position, _time));
        if (!curve.Rotation.empty())
            target->SetLocalRotation(SampleCurve(curve.Rotation, _time));
        if (!curve.Scale.empty())
            target->SetLocalScale(SampleCurve(curve.Scale, _time));
    }
    for (const FloatCurve& curve : state.Clip.Floats) {
        if (curve.Keys.empty())
            continue;
        int index = FindNamed(_properties, curve.Property);
        if (index >= 0 && _properties[static_cast<size_t>(index)].second)
            _properties[static_cast<size_t>(index)].second(SampleCurve(curve.Keys, _time));
    }
}

// Stores each target's current pose as the default that Rebind restores, so it has to run before
// the first pose is written.
void Animator::Bind() {
    _bindDone = true;
    for (const AnimatorState& state : _controller.States) {
        for (const TransformCurve& curve : state.Clip.Transforms) {
            // States often animate the same path, and it needs only one entry. The check also
            // makes a second call harmless, such as Awake after an early Update.
            bool known = std::any_of(_bound.begin(), _bound.end(),
                                     [&](const BoundTransform& bound) { return bound.Path == curve.Path; });
            if (known)
                continue;
            Transform* target = Resolve(curve.Path);
            if (target == nullptr) {
                Log::Warning("Animator on '" + GetGameObject().GetName() + "': no child at path '" +
                             curve.Path + "'.");
                // The entry without a target keeps other curves on this path from repeating the
                // warning and gives Rebind something to retry. Its pose is a placeholder that gets
                // replaced along with the target.
                _bound.push_back({curve.Path, nullptr, {}, {1, 0, 0, 0}, {1, 1, 1}});
                continue;
            }
            _bound.push_back({curve.Path, target, target->GetLocalPosition(), target->GetLocalRotation(),
                              target->GetLocalScale()});
        }
    }
}

// Walks down one name at a time: "Body/Arm" looks for Body among the object's children, then Arm
// among Body's. The first child with a matching name wins, and a missing one ends the walk with
// null.
Transform* Animator::Resolve(const std::string& path) const {
    const GameObject* object = &GetGameObject();
    size_t start = 0;
    while (object != nullptr && start < path.size()) {
        size_t end = path.find('/', start);
        if (end == std::string::npos)
            end = path.size();
        std::string_view name(path.data() + start, end - start);
        const GameObject* next = nullptr;
        for (const auto& child : object->Children())
            if (child->GetName() == name) {
                next = child.get();
                break;
            }
        object = next;
        start = end + 1;
    }
    return object != nullptr ? &object->GetTransform() : nullptr;
}

} // namespace Engine
