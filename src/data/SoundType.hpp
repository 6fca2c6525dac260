// The sound effects the configuration holds clips for.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

// Numbers three sound effects from 0 and pairs each with its name as text.
enum class SoundType : int32_t { HorizontalSnap = 0, VerticalSnap = 1, PuzzleSuccess = 2 };

// A new effect needs a row here too.
template <> struct Velto::Core::EnumMembers<SoundType> {
    static constexpr EnumMember<SoundType> Members[] = {
        {SoundType::HorizontalSnap, "HorizontalSnap"},
        {SoundType::VerticalSnap, "VerticalSnap"},
        {SoundType::PuzzleSuccess, "PuzzleSuccess"},
    };
};
