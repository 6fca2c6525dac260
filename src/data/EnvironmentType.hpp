// Which of the three environments (scenery and table) a level shows.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

enum class EnvironmentType : int32_t {
    // Kept at -1 so the real environments count from 0.
    Unassigned = -1,
    Environment01 = 0,
    Environment02 = 1,
    Environment03 = 2
};

// EnumFromName searches this table, so a new enumerator needs a row here before a configuration
// can name it.
template <> struct Velto::Core::EnumMembers<EnvironmentType> {
    static constexpr EnumMember<EnvironmentType> Members[] = {
        {EnvironmentType::Unassigned, "Unassigned"},
        {EnvironmentType::Environment01, "Environment01"},
        {EnvironmentType::Environment02, "Environment02"},
        {EnvironmentType::Environment03, "Environment03"},
    };
};
