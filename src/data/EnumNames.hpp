// Reading and writing the game's enumerations by member name: the names are the configuration's JSON
// form and what error messages show. An enumeration takes part by listing its members in
// Velto::Core::EnumMembers beside its declaration.
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/EnumMembers.hpp"

namespace Velto::Data {

// The member name of a value, or an empty view for a number that is no member.
template <Velto::Core::NamedEnum E> constexpr std::string_view EnumToName(E value) {
    return Velto::Core::EnumName(value).value_or(std::string_view{});
}

// The value of a member name (exact, case-sensitive, as authors must write it), or none.
template <Velto::Core::NamedEnum E> constexpr std::optional<E> EnumFromName(std::string_view name) {
    for (const auto& member : Velto::Core::EnumMembers<E>::Members)
        if (member.Name == name)
            return member.Value;
    return std::nullopt;
}

// The member names joined with ", ", for error messages that list what would have been accepted.
template <Velto::Core::NamedEnum E> std::string EnumNameList() {
    std::string list;
    for (const auto& member : Velto::Core::EnumMembers<E>::Members) {
        if (!list.empty())
            list += ", ";
        list += member.Name;
    }
    return list;
}

} // namespace Velto::Data
