// Vector, quaternion and matrix types of the engine. World axes: x right, y up, z forward (away from a
// camera that looks along +z); rotations in degrees at the interface, applied z first, then x, then y.
#pragma once

#define GLM_FORCE_XYZW_ONLY
#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

namespace Engine {

using Vector2 = glm::vec2;
using Vector3 = glm::vec3;
using Vector4 = glm::vec4;
using Quaternion = glm::quat;
using Matrix4 = glm::mat4;

struct Color {
    float R = 1, G = 1, B = 1, A = 1;
    bool operator==(const Color&) const = default;
    // From "#RRGGBB" or "#RRGGBBAA"; nullopt-free: a malformed text gives opaque magenta so it shows.
    static Color FromHex(const char* hex);
};

namespace MathOps {
// Rotation from Euler angles in degrees, in the engine's order (z, then x, then y).
Quaternion FromEuler(const Vector3& degrees);
// Euler angles in degrees, each in [0, 360).
Vector3 ToEuler(const Quaternion& rotation);
float MoveTowards(float current, float target, float maxDelta);
bool Approximately(float a, float b, float tolerance = 1e-5f);
} // namespace MathOps

} // namespace Engine
