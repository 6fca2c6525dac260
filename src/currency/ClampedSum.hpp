// Balance and count arithmetic that stops at the ends of the 32-bit range instead of wrapping round to the
// other sign, so a huge reward never turns a rich player poor.
#pragma once

#include <algorithm>
#include <cstdint>
#include <limits>

namespace Velto::Currency {

inline int32_t ClampedSum(int32_t value, int64_t change) {
    constexpr int64_t minimum = std::numeric_limits<int32_t>::min();
    constexpr int64_t maximum = std::numeric_limits<int32_t>::max();
    return static_cast<int32_t>(std::clamp(value + change, minimum, maximum));
}

} // namespace Velto::Currency
