// The sizes of the coin reward a won level pays.
#pragma once

#include <cstdint>

#include "data/EnumNames.hpp"

enum class VictoryRewardType : int32_t { Small = 0, Medium = 1, Big = 2 };

template <> struct Velto::Data::EnumNames<VictoryRewardType> {
    static constexpr std::array<EnumName<VictoryRewardType>, 3> Table{{
        {VictoryRewardType::Small, "Small"},
        {VictoryRewardType::Medium, "Medium"},
        {VictoryRewardType::Big, "Big"},
    }};
};
