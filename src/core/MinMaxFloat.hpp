// An editor-set range of floats that yields a random value in it, both ends included.
#pragma once

namespace Velto::Core::Extensions {

struct MinMaxFloat {
    float min = 0;
    float max = 0;

    // A new draw from the engine's random source each call.
    float Value() const;
    operator float() const { return Value(); }
};

} // namespace Velto::Core::Extensions
