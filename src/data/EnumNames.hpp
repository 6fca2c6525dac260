// Name tables of the game's enumerations: the member names are the configuration's JSON form and what
// error messages show, so a table lists every member exactly as the code spells it.
#pragma once

#include <array>
#include <cstddef>
#include <optional>
#include <string>
#include <string_view>

namespace Velto::Data {

template <typename T> struct EnumName {
    T Value;
    std::string_view Name;
};

// Specialised beside each enumeration with `static constexpr std::array<EnumName<T>, N> Table`.
template <typename T> struct EnumNames;

// The member name of a value, or an empty view for a number that is no member.
template <typename T> constexpr std::string_view EnumToName(T value) {
    for (const auto& entry : EnumNames<T>::Table)
        if (entry.Value == value)
            return entry.Name;
    return {};
}

// The value of a member name (exact, case-sensitive), or none.
template <typename T> constexpr std::optional<T> EnumFromName(std::string_view name) {
    for (const auto& entry : EnumNames<T>::Table)
        if (entry.Name == name)
            return entry.Value;
    return std::nullopt;
}

// The member names joined with ", ", for error messages that list what would have been accepted.
template <typename T> std::string EnumNameList() {
    std::string list;
    for (const auto& entry : EnumNames<T>::Table) {
        if (!list.empty())
            list += ", ";
        list += entry.Name;
    }
    return list;
}

} // namespace Velto::Data
