// The easing curves a tween can follow, and their values over a tween's normalised time.
#pragma once

#include <cstdint>

namespace Engine {

enum class Ease : uint8_t {
    Linear,
    InQuad,
    OutQuad,
    InOutQuad,
    InCubic,
    OutCubic,
    InOutCubic,
    InSine,
    OutSine,
    InOutSine,
    InBack,
    OutBack,
    InOutBack,
    InElastic,
    OutElastic,
    InOutElastic,
    InBounce,
    OutBounce,
    InOutBounce,
};

class Easing {
public:
    // The eased fraction for a normalised time t in [0, 1] (clamped). Every curve gives 0 at 0 and 1 at 1;
    // back and elastic curves leave [0, 1] in between. The polynomial curves are inline because a frame
    // evaluates one per running tween.
    static float Evaluate(Ease ease, float t) {
        if (t <= 0)
            return 0;
        if (t >= 1)
            return 1;
        switch (ease) {
        case Ease::Linear:
            return t;
        case Ease::InQuad:
            return t * t;
        case Ease::OutQuad:
            return t * (2 - t);
        case Ease::InOutQuad:
            return t < 0.5f ? 2 * t * t : 1 - 2 * (1 - t) * (1 - t);
        case Ease::InCubic:
            return t * t * t;
        case Ease::OutCubic:
            return 1 - (1 - t) * (1 - t) * (1 - t);
        case Ease::InOutCubic:
            return t < 0.5f ? 4 * t * t * t : 1 - 4 * (1 - t) * (1 - t) * (1 - t);
        default:
            return EvaluateCurve(ease, t);
        }
    }

private:
    // Sine, back, elastic and bounce, for t strictly inside (0, 1).
    static float EvaluateCurve(Ease ease, float t);
};

} // namespace Engine
