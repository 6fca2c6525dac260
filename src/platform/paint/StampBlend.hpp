// Blends one row of a gathered stamp into an image: each texel moves toward the colour by the brush's
// strength at its nearest squared distance, and the distance is reset for the next stamp.
#pragma once

#include "platform/paint/FalloffTable.hpp"
#include "platform/render/Texture.hpp"

namespace Engine {

struct StampBlend {
    // The colour the texels move toward (opaque) and the brush's alpha times 65536.
    Rgba8 Target;
    float Scale;
    const FalloffTable* Falloff;
};

// Texels 0..count-1 of pixels and distances (squared distances in steps of the falloff table, each reset
// to FalloffTable::Beyond); returns how many texels changed.
int BlendStampRow(Rgba8* pixels, float* distances, int count, const StampBlend& blend);
// The same a texel at a time: what targets without SSE2 run, and what the vector form must equal.
int BlendStampRowPortable(Rgba8* pixels, float* distances, int count, const StampBlend& blend);

} // namespace Engine
