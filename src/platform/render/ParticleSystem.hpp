// CPU-simulated particles in world space: bursts and a steady rate from a cone around the object's up
// axis, with lifetime, speed, size, colour and gravity. Plays when activated unless told otherwise.
#pragma once

#include <cstdint>
#include <vector>

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"
#include "platform/RandomSource.hpp"

namespace Engine {

// A value drawn uniformly between Min and Max for each particle (both the same: a constant).
struct FloatRange {
    FloatRange(float constant = 0.0f) : Min(constant), Max(constant) {}
    FloatRange(float min, float max) : Min(min), Max(max) {}
    float Min;
    float Max;
};

struct ParticleBurst {
    // Seconds into each cycle of the system.
    float Time = 0.0f;
    int Count = 10;
    // How many times the burst fires per cycle, Interval seconds apart.
    int Cycles = 1;
    float Interval = 0.01f;
};

struct Particle {
    Vector3 Position{0, 0, 0};
    // World units per second.
    Vector3 Velocity{0, 0, 0};
    Color Tint;
    // World units.
    float Size = 1.0f;
    // Seconds.
    float Lifetime = 1.0f;
    float Age = 0.0f;
};

class ParticleSystem : public Behaviour {
public:
    ParticleSystem() = default;
    ParticleSystem(const ParticleSystem& other);
    PELLO_CLONEABLE(ParticleSystem)

    // Starts a stopped system from the beginning of its cycle; a playing one goes on as it is.
    void Play();
    // Ends emission; the particles already out live their lifetime unless clear is set.
    void Stop(bool clear = false);
    void Clear() { _particles.clear(); }
    // Emits particles at once, whether playing or not.
    void Emit(int count);
    // Advances the system by seconds of its own time (the engine calls this once per frame).
    void Simulate(float seconds);

    bool IsPlaying() const { return _playing; }
    bool IsEmitting() const { return _emitting; }
    // Emitting, or particles still alive.
    bool IsAlive() const { return _emitting || !_particles.empty(); }
    int GetParticleCount() const { return static_cast<int>(_particles.size()); }
    const std::vector<Particle>& GetParticles() const { return _particles; }
    // Seconds into the current cycle.
    float GetTime() const { return _time; }

    void OnEnable() override;
    void OnDisable() override;

    // Length of one emission cycle in seconds.
    float Duration = 5.0f;
    bool Looping = true;
    bool PlayOnAwake = true;
    FloatRange StartLifetime{5.0f};
    FloatRange StartSpeed{5.0f};
    FloatRange StartSize{1.0f};
    Color StartColor;
    // Multiplies the world's gravity (9.81 units per second squared, downwards).
    float GravityModifier = 0.0f;
    int MaxParticles = 1000;
    // Particles per second while emitting.
    float RateOverTime = 10.0f;
    std::vector<ParticleBurst> Bursts;
    // Half-angle in degrees of the emission cone around the object's up axis (90: a hemisphere).
    float ConeAngle = 25.0f;
    // Particles start at a random point of a disc of this radius (world units) around the object.
    float ShapeRadius = 0.0f;
    // Simulate on real time, ignoring the time scale.
    bool UseUnscaledTime = false;
    // 0: seeded from the object's slot, so every run of the same scene is the same.
    uint32_t RandomSeed = 0;

private:
    void EmitOne();
    void EmitFor(float from, float to);
    std::vector<Particle> _particles;
    RandomSource _random;
    float _time = 0.0f;
    double _rateRemainder = 0.0;
    bool _seeded = false;
    bool _playing = false;
    bool _emitting = false;
};

} // namespace Engine
