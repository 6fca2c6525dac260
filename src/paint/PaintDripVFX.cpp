/*
 * Draws a string of paint behind the hand when its trigger leaves a collider, then switches on
 * drip particles for a while. OnTriggerExit records where contact ended and starts VFXRoutine,
 * which times the two phases and raises _isStretching for the first, while Update shapes the line
 * frame by frame as long as that flag and _hasTrigger are both set. Entering a collider puts the
 * string back to rest, and after Settle exits are ignored until the next entry.
 */
#include "paint/PaintDripVFX.hpp"

#include <algorithm>

#include "core/Duration.hpp"
#include "paint/PaintBucket.hpp"
#include "platform/GameObject.hpp"
#include "platform/Routine.hpp"
#include "platform/Time.hpp"
#include "platform/Transform.hpp"
#include "platform/physics/Collider.hpp"
#include "platform/render/LineRenderer.hpp"
#include "platform/render/ParticleSystem.hpp"

namespace {

const Engine::Vector3 Origin(0.0f, 0.0f, 0.0f);

void CollapseString(Engine::LineRenderer& line) {
    line.SetPosition(1, Origin);
    line.SetPosition(2, Origin);
}

} // namespace

PaintDripVFX::PaintDripVFX(Setup setup)
    : _stretchDuration(setup.StretchDuration), _maxStretchDistance(setup.MaxStretchDistance),
      _dripDuration(setup.DripDuration), _lineRenderer(setup.LineRenderer),
      _dripParticles(setup.DripParticles) {}

void PaintDripVFX::OnEnable() {
    // Only the scene's width is taken: enabled again after being switched off mid-stretch, the line still
    // carries the thinned width, which would otherwise become its full width from then on.
    if (Engine::LineRenderer* line = _lineRenderer.Get(); line != nullptr && !_hasInitialWidth) {
        _initialWidthMultiplier = line->WidthMultiplier;
        _hasInitialWidth = true;
    }
    Reset();
}

void PaintDripVFX::Reset() {
    if (Engine::LineRenderer* line = _lineRenderer.Get()) {
        line->WidthMultiplier = _initialWidthMultiplier;
        line->ForceRenderingOff = false;
        CollapseString(*line);
    }
    _stretchCounter = 0.0f;
    // With this cleared, Update leaves the line alone even when a reset in mid-stretch leaves
    // _isStretching set.
    _hasTrigger = false;
    _isAnimating = false;
    StopAllRoutines();
}

void PaintDripVFX::Settle() {
    // Drops cut short are taken away as a finished drip takes them.
    if (Engine::ParticleSystem* particles = _dripParticles.Get(); particles != nullptr && _isAnimating)
        particles->GetGameObject().SetActive(false);
    Reset();
    // The stopped routine no longer reaches its own clearing of this flag, and Reset leaves it
    // alone.
    _isStretching = false;
    _settled = true;
}

void PaintDripVFX::OnTriggerEnter(Engine::Collider&) {
    _settled = false;
    Reset();
}

void PaintDripVFX::OnTriggerExit(Engine::Collider& other) {
    if (_settled)
        return;
    // An exit can follow another with no entry between, when two colliders overlap; the running
    // effect is stopped first so that two routines do not work on one line.
    if (_isAnimating)
        Reset();
    if (Engine::LineRenderer* line = _lineRenderer.Get())
        _lastCollisionPos = other.GetBounds().ClosestPoint(line->GetTransform().GetPosition());
    // Set after the Reset above, which clears it.
    _hasTrigger = true;
    if (PaintBucket* bucket = other.GetGameObject().GetComponentInParent<PaintBucket>())
        SetColor(bucket->GetActiveColor());
    StartRoutine(VFXRoutine());
}

void PaintDripVFX::SetColor(const Engine::Color& color) {
    if (Engine::LineRenderer* line = _lineRenderer.Get()) {
        line->StartColor = color;
        line->EndColor = color;
    }
    if (Engine::ParticleSystem* particles = _dripParticles.Get())
        particles->StartColor = color;
}

void PaintDripVFX::Update() {
    if (!_isStretching || !_hasTrigger)
        return;
    Engine::LineRenderer* line = _lineRenderer.Get();
    if (line == nullptr)
        return;
    // The stored point is in world space, so it is converted again each frame: the far end stays
    // at the paint while the hand moves away.
    const Engine::Vector3 end = line->GetTransform().InverseTransformPoint(_lastCollisionPos);
    line->SetPosition(2, end);
    line->SetPosition(1, end * 0.5f);
    _stretchCounter += Engine::Time::GetDeltaTime();
    const float distance = glm::length(end);
    const float byDistance =
        std::clamp(_initialWidthMultiplier * (1.0f - distance / _maxStretchDistance), 0.0f, 1.0f);
    const float byTime =
        std::clamp(_initialWidthMultiplier * (1.0f - _stretchCounter / _stretchDuration), 0.0f, 1.0f);
    // The stronger thinning wins. With full width 1, 2 of 5 units away gives 0.6 and 0.5 of 1
    // second gives 0.5, so the width is 0.5.
    line->WidthMultiplier = std::min(byDistance, byTime);
    if (line->WidthMultiplier <= HiddenWidth)
        line->ForceRenderingOff = true;
}

// Runs the stretch and then the drip. Both Duration objects live in the coroutine's frame, so the
// lambdas may refer to them across the waits.
Engine::Routine PaintDripVFX::VFXRoutine() {
    _isAnimating = true;
    {
        Velto::Core::Duration stretch(_stretchDuration);
        _isStretching = true;
        Engine::WaitUntil stretched{[&stretch] { return stretch.IsDone(); }};
        co_await stretched;
    }
    _isStretching = false;
    if (Engine::LineRenderer* line = _lineRenderer.Get())
        CollapseString(*line);
    {
        Velto::Core::Duration drip(_dripDuration);
        if (Engine::ParticleSystem* particles = _dripParticles.Get())
            particles->GetGameObject().SetActive(true);
        Engine::WaitUntil dripped{[&drip] { return drip.IsDone(); }};
        co_await dripped;
    }
    if (Engine::ParticleSystem* particles = _dripParticles.Get())
        particles->GetGameObject().SetActive(false);
    _isAnimating = false;
    Reset();
}
