// The tutorial hints a level can show.
#pragma once

#include <cstdint>

#include "data/EnumNames.hpp"

enum class TutorialType : int32_t {
    Unassigned = -1,
    InfiniteLoop = 0,
    HorizontalDrag = 1,
    VerticalDrag = 2,
    Tap = 3
};

template <> struct Velto::Data::EnumNames<TutorialType> {
    static constexpr std::array<EnumName<TutorialType>, 5> Table{{
        {TutorialType::Unassigned, "Unassigned"},
        {TutorialType::InfiniteLoop, "InfiniteLoop"},
        {TutorialType::HorizontalDrag, "HorizontalDrag"},
        {TutorialType::VerticalDrag, "VerticalDrag"},
        {TutorialType::Tap, "Tap"},
    }};
};
