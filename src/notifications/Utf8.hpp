// Strict UTF-8 checking for text that comes from files: no overlong forms, no surrogates, nothing past
// U+10FFFF.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Velto::NotificationSamples {

// The offset of the first byte that does not start a well-formed character, or none when all are valid.
std::optional<size_t> FirstInvalidUtf8(std::string_view text);

// The text with each byte that does not start a well-formed character replaced by U+FFFD, so that what
// the game writes the strict check always accepts on reading.
std::string ToValidUtf8(std::string_view text);

} // namespace Velto::NotificationSamples
