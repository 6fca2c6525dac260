/*
 * Converts hex text to colours and Euler degrees to and from quaternions, with two small scalar
 * helpers. FromEuler and ToEuler must change together, because the matrix elements ToEuler reads
 * hold only for that rotation order.
 */
#include "platform/Math.hpp"

#include <cmath>
#include <cstdlib>
#include <cstring>

namespace Engine {

Color Color::FromHex(const char* hex) {
    size_t length = hex != nullptr ? std::strlen(hex) : 0;
    if (length != 7 && length != 9)
        return {1, 0, 1, 1};
    if (hex[0] != '#')
        return {1, 0, 1, 1};
    // Checked first because strtol would stop at a bad digit and return a partial value.
    for (size_t i = 1; i < length; ++i)
        if (std::strchr("0123456789abcdefABCDEF", hex[i]) == nullptr)
            return {1, 0, 1, 1};
    auto channel = [&](int at) {
        char digits[3] = {hex[at], hex[at + 1], 0};
        return static_cast<float>(std::strtol(digits, nullptr, 16)) / 255.0f;
    };
    return {channel(1), channel(3), channel(5), length == 9 ? channel(7) : 1.0f};
}

namespace MathOps {

Quaternion FromEuler(const Vector3& degrees) {
    Vector3 r = glm::radians(degrees);
    Quaternion qx = glm::angleAxis(r.x, Vector3(1, 0, 0));
    Quaternion qy = glm::angleAxis(r.y, Vector3(0, 1, 0));
    Quaternion qz = glm::angleAxis(r.z, Vector3(0, 0, 1));
    // The rightmost factor acts on a vector first.
    return qy * qx * qz;
}

Vector3 ToEuler(const Quaternion& q) {
    // Inverse of FromEuler: M = Ry * Rx * Rz.
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // glm indexes columns first: column 2, row 1 of this product is -sin(x).
    float sx = -m[2][1];
    // Rounding can push the sine just past 1, where asin would return NaN.
    sx = std::fmax(-1.0f, std::fmin(1.0f, sx));
    float x = std::asin(sx);
    float y, z;
    if (std::fabs(sx) < 0.9999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Near x = ±90 degrees, y and z turn about the same axis, so y takes the whole turn and z
        // is set to 0.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    Vector3 out = glm::degrees(Vector3(x, y, z));
    for (int i = 0; i < 3; ++i) {
        out[i] = std::fmod(out[i], 360.0f);
        if (out[i] < 0)
            out[i] += 360.0f;
        // Snaps a near-full turn to 0, so -0.00005 does not come out as about 359.99995.
        if (out[i] >= 360.0f - 1e-4f)
            out[i] = 0;
    }
    return out;
}

float MoveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta)
        return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

bool Approximately(float a, float b, float tolerance) {
    return std::fabs(a - b) <= tolerance;
}

} // namespace MathOps
} // namespace Engine
