// The paint colours a bucket can hold.
#pragma once

#include <cstdint>

#include "core/EnumMembers.hpp"

// Numbers eight paint colours from 0 and pairs each with its name as text.
enum class PaintColorType : int32_t {
    Red = 0,
    Blue = 1,
    Green = 2,
    Yellow = 3,
    Magenta = 4,
    Orange = 5,
    Cyan = 6,
    White = 7
};

// A new colour needs a row here as well as an enumerator, since nothing in this table ties the two
// together.
template <> struct Velto::Core::EnumMembers<PaintColorType> {
    static constexpr EnumMember<PaintColorType> Members[] = {
        {PaintColorType::Red, "Red"},         {PaintColorType::Blue, "Blue"},
        {PaintColorType::Green, "Green"},     {PaintColorType::Yellow, "Yellow"},
        {PaintColorType::Magenta, "Magenta"}, {PaintColorType::Orange, "Orange"},
        {PaintColorType::Cyan, "Cyan"},       {PaintColorType::White, "White"},
    };
};
