// Easing functions; Hermite is the ease of every count-up.
#pragma once

namespace Velto::Core {

class Mathfx {
public:
    // Smooth step from start to end as value goes from 0 to 1 (slope 0 at both ends). The cubic is clamped
    // to [0, 1] rather than value, so past 1 it turns back (1.2 gives 86.4 % of the way) and from 1.5 on it
    // gives start; below 0 it climbs the same way towards end.
    static float Hermite(float start, float end, float value);
};

} // namespace Velto::Core
