// How well a move went, which picks the word the transition popup shows.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

enum class TransitionType : int32_t { Average = 0, Good = 1, Perfect = 2, Fail = 3 };

template <> struct Velto::Core::EnumMembers<TransitionType> {
    static constexpr EnumMember<TransitionType> Members[] = {
        {TransitionType::Average, "Average"},
        {TransitionType::Good, "Good"},
        {TransitionType::Perfect, "Perfect"},
        {TransitionType::Fail, "Fail"},
    };
};
