/*
 * Matches two names character by character, ignoring case for A to Z only.
 */
#include "core/EnumExtensions.hpp"

namespace Velto::Core::Extensions {
namespace {
char Lower(char c) {
    return c >= 'A' && c <= 'Z' ? static_cast<char>(c - 'A' + 'a') : c;
}
} // namespace

bool EnumExtensions::EqualsIgnoringCase(std::string_view a, std::string_view b) {
    // Equal lengths keep b[i] in range in the loop below.
    if (a.size() != b.size())
        return false;
    for (size_t i = 0; i < a.size(); ++i)
        if (Lower(a[i]) != Lower(b[i]))
            return false;
    return true;
}

} // namespace Velto::Core::Extensions
