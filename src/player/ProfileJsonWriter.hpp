// Writes a profile as the compact JSON text the save holds: members in field order, no whitespace, and
// every character outside printable ASCII escaped, so the same profile always gives the same bytes (the
// save's hash is taken over them).
#pragma once

#include <string>
#include <string_view>

#include "player/ProfileState.hpp"

namespace Velto::Player {

class ProfileJsonWriter {
public:
    static std::string Write(const ProfileState& state);
    // Appends text as a quoted JSON string. text is UTF-8; a byte that does not start a valid sequence is
    // written as U+FFFD, so a bad name never makes the save unreadable.
    static void AppendString(std::string& out, std::string_view text);
};

} // namespace Velto::Player
