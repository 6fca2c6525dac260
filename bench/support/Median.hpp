// The middle value of a benchmark's samples (the upper of the two middle ones for an even count); the
// value type's zero when there are none.
#pragma once

#include <algorithm>
#include <vector>

namespace PelloBench {

template <class T> T Median(std::vector<T> values) {
    if (values.empty())
        return T{};
    std::nth_element(values.begin(), values.begin() + static_cast<long>(values.size() / 2), values.end());
    return values[values.size() / 2];
}

} // namespace PelloBench
