// The tutorial hints a level can show.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

// Numbers four hints from 0, keeps -1 for none assigned, and pairs each value with its name.
enum class TutorialType : int32_t {
    // Being negative, this value cannot serve as an array index.
    Unassigned = -1,
    InfiniteLoop = 0,
    HorizontalDrag = 1,
    VerticalDrag = 2,
    Tap = 3
};

template <> struct Velto::Core::EnumMembers<TutorialType> {
    static constexpr EnumMember<TutorialType> Members[] = {
        {TutorialType::Unassigned, "Unassigned"},
        {TutorialType::InfiniteLoop, "InfiniteLoop"},
        {TutorialType::HorizontalDrag, "HorizontalDrag"},
        {TutorialType::VerticalDrag, "VerticalDrag"},
        {TutorialType::Tap, "Tap"},
    };
};
