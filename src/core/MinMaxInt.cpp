#include "core/MinMaxInt.hpp"

#include <limits>

#include "platform/RandomSource.hpp"

namespace Velto::Core::Extensions {

int32_t MinMaxInt::Value() const {
    // The engine's range leaves out its upper end, so it is asked for max + 1; at the top of the integer
    // range, where max + 1 does not exist, the whole range is shifted down by one instead. Only the full
    // integer range, which the engine cannot express, leaves out its very top.
    if (max == std::numeric_limits<int32_t>::max() && min > std::numeric_limits<int32_t>::min())
        return Engine::Random::Range(min - 1, max) + 1;
    return Engine::Random::Range(min, max == std::numeric_limits<int32_t>::max() ? max : max + 1);
}

} // namespace Velto::Core::Extensions
