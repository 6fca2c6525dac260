// The sizes of the coin reward a won level pays.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

enum class VictoryRewardType : int32_t { Small = 0, Medium = 1, Big = 2 };

template <> struct Velto::Core::EnumMembers<VictoryRewardType> {
    static constexpr EnumMember<VictoryRewardType> Members[] = {
        {VictoryRewardType::Small, "Small"},
        {VictoryRewardType::Medium, "Medium"},
        {VictoryRewardType::Big, "Big"},
    };
};
