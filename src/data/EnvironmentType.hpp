// Which of the three environments (scenery and table) a level shows.
#pragma once

#include <cstdint>

#include "data/EnumNames.hpp"

enum class EnvironmentType : int32_t {
    Unassigned = -1,
    Environment01 = 0,
    Environment02 = 1,
    Environment03 = 2
};

template <> struct Velto::Data::EnumNames<EnvironmentType> {
    static constexpr std::array<EnumName<EnvironmentType>, 4> Table{{
        {EnvironmentType::Unassigned, "Unassigned"},
        {EnvironmentType::Environment01, "Environment01"},
        {EnvironmentType::Environment02, "Environment02"},
        {EnvironmentType::Environment03, "Environment03"},
    }};
};
