// An editor-set range of integers that yields a random value in it, both ends included.
#pragma once

#include <cstdint>

namespace Velto::Core::Extensions {

struct MinMaxInt {
    int32_t min = 0;
    int32_t max = 0;

    // A new draw from the engine's random source each call.
    int32_t Value() const;
    operator int32_t() const { return Value(); }
};

} // namespace Velto::Core::Extensions
