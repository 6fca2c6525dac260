/*
 * Computes the curves that Easing::Evaluate does not handle inline. Evaluate has already answered
 * for t at or beyond 0 and 1, so the formulas need not hit the ends exactly, as the elastic ones
 * do not. The two-part curves meet at one half.
 */
#include "platform/tween/Ease.hpp"

#include <cmath>

namespace Engine {

namespace {

constexpr float Pi = 3.14159265358979f;
// How far the back curves pull past their ends: about 10 % of the span.
constexpr float BackOvershoot = 1.70158f;
constexpr float BackOvershootInOut = BackOvershoot * 1.525f;

// Four parabolas of equal steepness. Since n equals d * d, the first reaches 1 at t = 1 / d; the
// later ones dip to 0.75, 0.9375 and 0.984375 and return to 1 where they end. For t = 0.5 the
// second arc gives about 0.7656.
float OutBounce(float t) {
    constexpr float n = 7.5625f;
    constexpr float d = 2.75f;
    if (t < 1 / d)
        return n * t * t;
    if (t < 2 / d) {
        t -= 1.5f / d;
        return n * t * t + 0.75f;
    }
    if (t < 2.5f / d) {
        t -= 2.25f / d;
        return n * t * t + 0.9375f;
    }
    t -= 2.625f / d;
    return n * t * t + 0.984375f;
}

// At t = 0.5 the sine's argument is -Pi / 2, so both halves give 0.5 and the curve has no jump.
float InOutElastic(float t) {
    constexpr float c = 2 * Pi / 4.5f;
    if (t < 0.5f)
        return -(std::exp2(20 * t - 10) * std::sin((20 * t - 11.125f) * c)) / 2;
    return std::exp2(-20 * t + 10) * std::sin((20 * t - 11.125f) * c) / 2 + 1;
}

} // namespace

float Easing::EvaluateCurve(Ease ease, float t) {
    switch (ease) {
    case Ease::InSine:
        return 1 - std::cos(t * Pi / 2);
    case Ease::OutSine:
        return std::sin(t * Pi / 2);
    case Ease::InOutSine:
        return (1 - std::cos(Pi * t)) / 2;
    case Ease::InBack:
        return t * t * ((BackOvershoot + 1) * t - BackOvershoot);
    case Ease::OutBack: {
        float u = t - 1;
        return 1 + u * u * ((BackOvershoot + 1) * u + BackOvershoot);
    }
    case Ease::InOutBack: {
        constexpr float s = BackOvershootInOut;
        if (t < 0.5f) {
            float u = 2 * t;
            return u * u * ((s + 1) * u - s) / 2;
        }
        float u = 2 * t - 2;
        return (u * u * ((s + 1) * u + s) + 2) / 2;
    }
    case Ease::InElastic:
        return -std::exp2(10 * t - 10) * std::sin((10 * t - 10.75f) * (2 * Pi / 3));
    case Ease::OutElastic:
        return std::exp2(-10 * t) * std::sin((10 * t - 0.75f) * (2 * Pi / 3)) + 1;
    case Ease::InOutElastic:
        return InOutElastic(t);
    case Ease::InBounce:
        return 1 - OutBounce(1 - t);
    case Ease::OutBounce:
        return OutBounce(t);
    case Ease::InOutBounce:
        // Each half is a full bounce at half size, the first one mirrored: t = 0.25 gives (1 -
        // 0.7656) / 2, about 0.117.
        return t < 0.5f ? (1 - OutBounce(1 - 2 * t)) / 2 : (1 + OutBounce(2 * t - 1)) / 2;
    default:
        return t;
    }
}

} // namespace Engine
