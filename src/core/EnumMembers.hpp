// The names of an enumeration's members, which the language cannot list by itself. An enumeration opts
// in by specialising EnumMembers with a table of its members, from any folder:
//
//     template <> struct Velto::Core::EnumMembers<HapticFeedbackType> {
//         static constexpr Velto::Core::EnumMember<HapticFeedbackType> Members[] = {
//             {HapticFeedbackType::None, "None"}, {HapticFeedbackType::Light, "Light"}, ...};
//     };
#pragma once

#include <concepts>
#include <optional>
#include <string_view>
#include <type_traits>

namespace Velto::Core {

template <class E> struct EnumMember {
    E Value;
    std::string_view Name;
};

// Left undefined: only enumerations that list their members have names.
template <class E> struct EnumMembers;

template <class E>
concept NamedEnum = std::is_enum_v<E> && requires {
    { EnumMembers<E>::Members[0] } -> std::convertible_to<const EnumMember<E>&>;
};

// The name of a listed member, or none for a value the table does not list.
template <NamedEnum E> std::optional<std::string_view> EnumName(E value) {
    for (const EnumMember<E>& member : EnumMembers<E>::Members)
        if (member.Value == value)
            return member.Name;
    return std::nullopt;
}

} // namespace Velto::Core
