// Conversion between enumerations by member name, for enumerations that list their members (EnumMembers).
#pragma once

#include <optional>
#include <string>
#include <string_view>

#include "core/EnumMembers.hpp"
#include "core/TypeName.hpp"
#include "platform/Log.hpp"

namespace Velto::Core::Extensions {

class EnumExtensions {
public:
    // The member of TEnum whose name matches the name of source, ignoring letter case. When source is
    // not a listed member, or TEnum has no member of that name, an error is logged and the result is
    // empty: no member of TEnum can stand for "nothing matched" in every enumeration.
    template <NamedEnum TEnum, NamedEnum TSource> static std::optional<TEnum> ConvertEnum(TSource source) {
        std::optional<std::string_view> name = EnumName(source);
        if (!name) {
            Engine::Log::Error("[ENUM] " + std::to_string(static_cast<long long>(source)) +
                               " is not a member of " + TypeName<TSource>() + ".");
            return std::nullopt;
        }
        for (const EnumMember<TEnum>& member : EnumMembers<TEnum>::Members)
            if (EqualsIgnoringCase(member.Name, *name))
                return member.Value;
        Engine::Log::Error("[ENUM] " + TypeName<TEnum>() + " has no member named '" + std::string(*name) +
                           "'.");
        return std::nullopt;
    }

private:
    static bool EqualsIgnoringCase(std::string_view a, std::string_view b);
};

} // namespace Velto::Core::Extensions
