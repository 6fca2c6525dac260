// A light of the scene; the game uses one warm directional light per camera set-up.
#pragma once

#include "platform/Behaviour.hpp"
#include "platform/Math.hpp"

namespace Engine {

enum class LightType { Directional, Point, Spot };

class Light : public Behaviour {
public:
    Light() = default;
    Light(const Light& other) = default;
    PELLO_CLONEABLE(Light)

    // Directional lights shine along the object's forward axis.
    Vector3 GetDirection() const;

    void OnEnable() override;
    void OnDisable() override;

    LightType Type = LightType::Directional;
    Color LightColor;
    float Intensity = 1.0f;
    // World units; point and spot lights only.
    float Range = 10.0f;
    // Degrees; spot lights only.
    float SpotAngle = 30.0f;
};

} // namespace Engine
