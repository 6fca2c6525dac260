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
    // back and elastic curves leave [0, 1] in between.
    static float Evaluate(Ease ease, float t);
};

} // namespace Engine
