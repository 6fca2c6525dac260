// The sound effects the configuration holds clips for.
#pragma once

#include <cstdint>

#include "data/EnumNames.hpp"

enum class SoundType : int32_t { HorizontalSnap = 0, VerticalSnap = 1, PuzzleSuccess = 2 };

template <> struct Velto::Data::EnumNames<SoundType> {
    static constexpr std::array<EnumName<SoundType>, 3> Table{{
        {SoundType::HorizontalSnap, "HorizontalSnap"},
        {SoundType::VerticalSnap, "VerticalSnap"},
        {SoundType::PuzzleSuccess, "PuzzleSuccess"},
    }};
};
