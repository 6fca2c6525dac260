// How well a move went, which picks the word the transition popup shows.
#pragma once

#include <cstdint>

#include "data/EnumNames.hpp"

enum class TransitionType : int32_t { Average = 0, Good = 1, Perfect = 2, Fail = 3 };

template <> struct Velto::Data::EnumNames<TransitionType> {
    static constexpr std::array<EnumName<TransitionType>, 4> Table{{
        {TransitionType::Average, "Average"},
        {TransitionType::Good, "Good"},
        {TransitionType::Perfect, "Perfect"},
        {TransitionType::Fail, "Fail"},
    }};
};
