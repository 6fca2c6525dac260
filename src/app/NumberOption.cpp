/*
 * Reads plain decimal digits into a range-checked number, refusing empty text.
 */
#include "app/NumberOption.hpp"

#include <limits>

namespace Pello {

std::optional<uint64_t> ParseWholeNumber(std::string_view text, uint64_t lowest, uint64_t highest) {
    if (text.empty())
        return std::nullopt;
    uint64_t value = 0;
    constexpr uint64_t most = std::numeric_limits<uint64_t>::max();
    for (char c : text) {
        if (c < '0' || c > '9')
            return std::nullopt;
        const uint64_t digit = static_cast<uint64_t>(c - '0');
        // Tested before multiplying, because unsigned overflow would wrap silently into range: at
        // value 1844674407370955161, digit 5 still fits but 6 is refused.
        if (value > (most - digit) / 10)
            return std::nullopt;
        value = value * 10 + digit;
    }
    if (value < lowest || value > highest)
        return std::nullopt;
    return value;
}

} // namespace Pello
