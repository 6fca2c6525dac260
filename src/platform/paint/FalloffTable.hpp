// A brush's falloff sampled by squared distance over the radius, so texel loops read a strength with no root.
#pragma once

#include <algorithm>
#include <cmath>

#include "platform/paint/Brush.hpp"

namespace Engine {

struct FalloffTable {
    static constexpr int Steps = 1024;
    // Squared distances are kept in steps of the table (Steps is the rim); anything at or past the rim,
    // and this value in particular, is painted with nothing.
    static constexpr float Beyond = 2.0f * Steps;

    // Each step keeps its strength and the rise to the next, read together (as one aligned 8-byte load) by
    // the texel loops.
    struct alignas(8) Entry {
        float Value, Slope;
    };
    Entry Entries[Steps + 1];

    // Samples the brush's shape when its soft edge differs from the last one sampled.
    void Prepare(float softEdge) {
        if (_ready && _softEdge == softEdge)
            return;
        // The last step sits just inside the rim, so a hard brush stays hard up to it; the rim itself is cut
        // by the readers.
        _ready = true;
        _softEdge = softEdge;
        const Brush unit{Color{}, 1.0f, softEdge};
        float values[Steps + 2];
        for (int i = 0; i <= Steps; ++i)
            values[i] = unit.Falloff(
                std::min(std::sqrt(static_cast<float>(i) / static_cast<float>(Steps)), 0.99999f));
        values[Steps + 1] = values[Steps];
        for (int i = 0; i <= Steps; ++i)
            Entries[i] = {values[i], values[i + 1] - values[i]};
    }

    // Strength in [0, 1] at a squared distance in steps of the table.
    float StrengthAt(float scaled) const {
        const float at = std::min(std::max(scaled, 0.0f), static_cast<float>(Steps));
        const int index = static_cast<int>(at);
        const float strength = Entries[index].Value + Entries[index].Slope * (at - static_cast<float>(index));
        return scaled < Steps ? strength : 0.0f;
    }

private:
    bool _ready = false;
    float _softEdge = 0.0f;
};

} // namespace Engine
