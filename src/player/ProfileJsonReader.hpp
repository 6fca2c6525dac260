// Reads a saved profile text back into a ProfileState. Strict about kinds and ranges, lenient about what
// it does not know: missing members keep their defaults and unknown members are skipped.
#pragma once

#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

#include "platform/Result.hpp"
#include "player/ProfileState.hpp"

namespace Velto::Player {

class ProfileJsonReader {
public:
    // The profile, or none when the text was the JSON literal null; an error names the JSON path and the
    // offending value.
    static Engine::Result<std::optional<ProfileState>> Read(std::string_view text);

    // A save is a few kilobytes; anything far larger or deeper is not one of ours and is refused before it
    // is built in memory.
    static constexpr size_t MaxTextBytes = 1024 * 1024;
    static constexpr size_t MaxDepth = 64;
};

} // namespace Velto::Player
