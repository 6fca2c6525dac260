// Member names of the iOS haptics plugin's feedback kinds, so game types convert to them by name.
#pragma once

#include "core/EnumMembers.hpp"
#include "platform/services/HapticPlugin.hpp"

// Kinds and names are both read from the plugin's own table, so a renamed kind needs no edit here,
// though game types must still use the same name to match.
template <> struct Velto::Core::EnumMembers<Engine::HapticKind> {
    static constexpr EnumMember<Engine::HapticKind> Members[] = {
        {Engine::HapticKindNames[0].Kind, Engine::HapticKindNames[0].Name},
        {Engine::HapticKindNames[1].Kind, Engine::HapticKindNames[1].Name},
        {Engine::HapticKindNames[2].Kind, Engine::HapticKindNames[2].Name},
        {Engine::HapticKindNames[3].Kind, Engine::HapticKindNames[3].Name},
        {Engine::HapticKindNames[4].Kind, Engine::HapticKindNames[4].Name},
        {Engine::HapticKindNames[5].Kind, Engine::HapticKindNames[5].Name},
        {Engine::HapticKindNames[6].Kind, Engine::HapticKindNames[6].Name},
        {Engine::HapticKindNames[7].Kind, Engine::HapticKindNames[7].Name},
    };
    // The rows are indexed by hand; without this check a ninth plugin kind would compile and
    // simply be absent from the conversion.
    static_assert(Engine::HapticKindNames.size() == 8, "list every plugin kind above");
};
