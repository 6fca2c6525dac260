// The keys under which overlay popups are registered with the screen registry.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

namespace Velto::UI {

enum class PopupScreenType : int32_t {
    // Negative, so it stays apart from the real keys, which count up from 0; a popup holds it
    // until another key is set.
    Unassigned = -1,
    Tutorial3Step = 0,
    Transition = 1,
    ProgressBar = 2,
    LocationProgressBar = 3
};

} // namespace Velto::UI

template <> struct Velto::Core::EnumMembers<Velto::UI::PopupScreenType> {
    // This list is separate from the enum, so a new key has to be added in both places.
    static constexpr EnumMember<Velto::UI::PopupScreenType> Members[] = {
        {Velto::UI::PopupScreenType::Unassigned, "Unassigned"},
        {Velto::UI::PopupScreenType::Tutorial3Step, "Tutorial3Step"},
        {Velto::UI::PopupScreenType::Transition, "Transition"},
        {Velto::UI::PopupScreenType::ProgressBar, "ProgressBar"},
        {Velto::UI::PopupScreenType::LocationProgressBar, "LocationProgressBar"},
    };
};
