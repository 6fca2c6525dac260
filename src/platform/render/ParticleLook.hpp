// How a particle system's particles are drawn: soft discs (drips, dust), tumbling paper squares
// (confetti) or glowing points that add light (sparks). Systems without one are drawn as discs.
#pragma once

#include "platform/Behaviour.hpp"

namespace Engine {

class ParticleLook : public Behaviour {
public:
    enum class ParticleShape { Disc, Confetti, Spark };

    ParticleLook() = default;
    explicit ParticleLook(ParticleShape shape) : Shape(shape) {}
    ParticleLook(const ParticleLook& other) = default;
    PELLO_CLONEABLE(ParticleLook)

    ParticleShape Shape = ParticleShape::Disc;
    // Confetti only: turns per second of each piece's tumble.
    float SpinRate = 1.5f;
};

} // namespace Engine
