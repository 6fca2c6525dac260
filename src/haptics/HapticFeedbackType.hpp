// The feedback strengths gameplay moments ask for; each implementation turns one into a vibration.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

// A new member also needs a row in the table below and a duration in the Android implementation,
// which otherwise requests 0 ms.
enum class HapticFeedbackType : int32_t {
    SelectionChange = 0,
    ImpactLight = 1,
    ImpactMedium = 2,
    ImpactHeavy = 3,
    Success = 4,
    Warning = 5,
    Failure = 6,
    // None is not the zero value, so a zero-initialised type means SelectionChange.
    None = 7,
};

// The iOS side matches these names with the plugin's, so their spelling matters.
template <> struct Velto::Core::EnumMembers<HapticFeedbackType> {
    static constexpr EnumMember<HapticFeedbackType> Members[] = {
        {HapticFeedbackType::SelectionChange, "SelectionChange"},
        {HapticFeedbackType::ImpactLight, "ImpactLight"},
        {HapticFeedbackType::ImpactMedium, "ImpactMedium"},
        {HapticFeedbackType::ImpactHeavy, "ImpactHeavy"},
        {HapticFeedbackType::Success, "Success"},
        {HapticFeedbackType::Warning, "Warning"},
        {HapticFeedbackType::Failure, "Failure"},
        {HapticFeedbackType::None, "None"},
    };
};
