// The keys under which full-screen menus are registered with the screen registry.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

namespace Velto::UI {

// Numbers the menus and pairs each number with a printable name. Unassigned is -1, below the real
// menus at 0 to 4, so a menu without a key does not pass for Play.
enum class MenuScreenType : int32_t {
    Unassigned = -1,
    Play = 0,
    Settings = 1,
    Victory = 2,
    Defeat = 3,
    Wardrobe = 4
};

} // namespace Velto::UI

template <> struct Velto::Core::EnumMembers<Velto::UI::MenuScreenType> {
    // Written by hand, so a new menu needs a row here too.
    static constexpr EnumMember<Velto::UI::MenuScreenType> Members[] = {
        {Velto::UI::MenuScreenType::Unassigned, "Unassigned"},
        {Velto::UI::MenuScreenType::Play, "Play"},
        {Velto::UI::MenuScreenType::Settings, "Settings"},
        {Velto::UI::MenuScreenType::Victory, "Victory"},
        {Velto::UI::MenuScreenType::Defeat, "Defeat"},
        {Velto::UI::MenuScreenType::Wardrobe, "Wardrobe"},
    };
};
