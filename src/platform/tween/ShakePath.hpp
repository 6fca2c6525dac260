// The zig-zag path of a position shake: swings that cross back over the start, with random turns, dying
// away with fade-out, and ending exactly at the start.
#pragma once

#include "platform/Math.hpp"

namespace Engine {

class RandomSource;
struct TweenDetail;

class ShakePath {
public:
    // Back to the first swing of a shake (at its start, or when a loop begins again).
    static void Reset(TweenDetail& shake, RandomSource& random);
    // Offset from the start position at a loop position in [0, 1]; positions must not go back without a
    // Reset, since each swing is drawn as the shake reaches it.
    static Vector3 OffsetAt(TweenDetail& shake, float position, RandomSource& random);

private:
    static Vector3 NextPoint(TweenDetail& shake, int point, RandomSource& random);
};

} // namespace Engine
