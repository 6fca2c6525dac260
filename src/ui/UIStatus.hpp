// Whether a screen starts shown or hidden when it is created.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

namespace Velto::UI {

enum class UIStatus : int32_t { Show = 0, Hide = 1 };

} // namespace Velto::UI

template <> struct Velto::Core::EnumMembers<Velto::UI::UIStatus> {
    static constexpr EnumMember<Velto::UI::UIStatus> Members[] = {
        {Velto::UI::UIStatus::Show, "Show"},
        {Velto::UI::UIStatus::Hide, "Hide"},
    };
};
