/*
 * Simulates particles on the CPU. While enabled, the system sits in RenderWorld, whose render
 * phase calls Simulate; that ages and moves the living particles, drops the expired ones, then
 * emits what the elapsed part of the cycle owes through EmitFor, Emit and EmitOne. Particles are
 * held in world space, so moving the object affects only later ones. Simulate moves particles even
 * when the system is stopped, which lets them live out their time after Stop.
 */
#include "platform/render/ParticleSystem.hpp"

#include <algorithm>
#include <cmath>

#include "platform/RefList.hpp"
#include "platform/Runtime.hpp"
#include "platform/Transform.hpp"
#include "platform/render/RenderWorld.hpp"

namespace Engine {

namespace {
constexpr float Gravity = 9.81f;
constexpr float Pi = 3.14159265358979f;
} // namespace

// Copies settings only: the new system starts stopped, empty and unseeded. A new setting has to be
// added to this list or copies lose it.
ParticleSystem::ParticleSystem(const ParticleSystem& other)
    : Behaviour(other), Duration(other.Duration), Looping(other.Looping), PlayOnAwake(other.PlayOnAwake),
      StartLifetime(other.StartLifetime), StartSpeed(other.StartSpeed), StartSize(other.StartSize),
      StartColor(other.StartColor), GravityModifier(other.GravityModifier), MaxParticles(other.MaxParticles),
      RateOverTime(other.RateOverTime), Bursts(other.Bursts), ConeAngle(other.ConeAngle),
      ShapeRadius(other.ShapeRadius), UseUnscaledTime(other.UseUnscaledTime), RandomSeed(other.RandomSeed) {}

void ParticleSystem::Play() {
    // Also returns while the last particles of a finished one-shot system are alive, because
    // _playing stays set until they are gone.
    if (_playing)
        return;
    _playing = true;
    _emitting = true;
    _time = 0.0f;
    _rateRemainder = 0.0f;
}

void ParticleSystem::Stop(bool clear) {
    _playing = false;
    _emitting = false;
    if (clear)
        Clear();
}

void ParticleSystem::Emit(int count) {
    for (int i = 0; i < count; ++i)
        EmitOne();
}

void ParticleSystem::EmitOne() {
    // At the limit the particle is dropped, not postponed; EmitFor still counts it as emitted.
    if (static_cast<int>(_particles.size()) >= MaxParticles)
        return;
    if (!_seeded) {
        // Seeding waits for the first particle and happens once, so later changes to RandomSeed
        // have no effect and a replay continues the random sequence.
        _random.Seed(RandomSeed != 0 ? RandomSeed : 0x9E3779B97F4A7C15ULL ^ GetSlot());
        _seeded = true;
    }
    auto draw = [this](const FloatRange& range) { return _random.Range(range.Min, range.Max); };
    const Transform& transform = GetTransform();
    const Quaternion rotation = transform.GetRotation();

    // A direction inside the cone around local up: cos(theta) uniform gives an even spread over the cap.
    const float cosLimit = std::cos(glm::radians(std::clamp(ConeAngle, 0.0f, 180.0f)));
    const float cosTheta = _random.Range(cosLimit, 1.0f);
    const float sinTheta = std::sqrt(std::max(0.0f, 1.0f - cosTheta * cosTheta));
    const float phi = _random.Range(0.0f, 2.0f * Pi);
    const Vector3 localDirection(sinTheta * std::cos(phi), cosTheta, sinTheta * std::sin(phi));
    // The square root spreads starting points evenly over the disc's area: a draw of 0.25 lands at
    // half the radius, which encloses a quarter of the area.
    const float radius = ShapeRadius * std::sqrt(_random.Value());
    const float angle = _random.Range(0.0f, 2.0f * Pi);
    const Vector3 localOffset(radius * std::cos(angle), 0.0f, radius * std::sin(angle));

    Particle particle;
    particle.Position = transform.GetPosition() + rotation * localOffset;
    particle.Velocity = rotation * localDirection * draw(StartSpeed);
    particle.Tint = StartColor;
    particle.Size = draw(StartSize);
    particle.Lifetime = std::max(draw(StartLifetime), 1e-4f);
    _particles.push_back(particle);
}

// Emits what falls due in [from, to) of the current cycle: bursts and the steady rate.
void ParticleSystem::EmitFor(float from, float to) {
    for (const ParticleBurst& burst : Bursts) {
        for (int cycle = 0; cycle < std::max(burst.Cycles, 1); ++cycle) {
            const float at = burst.Time + static_cast<float>(cycle) * burst.Interval;
            // The range is half-open, so a burst on the border between two steps fires once, and
            // one timed at the cycle's end or later doesn't fire.
            if (at >= from && at < to)
                Emit(burst.Count);
        }
    }
    // The small allowance keeps a rate that should add up to whole particles from losing one to rounding.
    _rateRemainder += static_cast<double>(std::max(RateOverTime, 0.0f)) * (to - from);
    const int due = static_cast<int>(_rateRemainder + 1e-6);
    // Carries the fraction over: at 10 per second, steps of 0.04 s add 0.4 each, so the third step
    // reaches 1.2, emits one and keeps 0.2.
    _rateRemainder -= due;
    Emit(due);
}

void ParticleSystem::Simulate(float seconds) {
    if (seconds <= 0.0f)
        return;
    const Vector3 gravity(0.0f, -Gravity * GravityModifier, 0.0f);
    // Existing particles move before emission, so new ones stay at age 0 and at their starting
    // point until the next call.
    for (Particle& particle : _particles) {
        particle.Age += seconds;
        particle.Velocity += gravity * seconds;
        particle.Position += particle.Velocity * seconds;
    }
    std::erase_if(_particles, [](const Particle& particle) { return particle.Age >= particle.Lifetime; });

    float remaining = seconds;
    const float cycle = std::max(Duration, 1e-3f);
    while (_emitting && remaining > 0.0f) {
        // Splits the time at the cycle's end: with a looping 1 s cycle at 0.9, a 0.25 s call
        // covers 0.9 to 1.0, then 0 to 0.15.
        const float step = std::min(remaining, cycle - _time);
        EmitFor(_time, _time + step);
        _time += step;
        remaining -= step;
        if (_time >= cycle) {
            if (Looping)
                _time = 0.0f;
            else
                _emitting = false;
        }
    }
    if (_playing && !_emitting && _particles.empty())
        _playing = false;
}

void ParticleSystem::OnEnable() {
    Runtime::Current().Service<RenderWorld>().Add(*this);
    if (PlayOnAwake)
        Play();
}

void ParticleSystem::OnDisable() {
    // Clearing means that a system enabled again starts without old particles.
    Stop(true);
    LeaveRegistry<RenderWorld>(*this);
}

} // namespace Engine
