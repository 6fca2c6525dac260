// The paint colours a bucket can hold.
#pragma once

#include <cstdint>

#include "data/EnumNames.hpp"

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

template <> struct Velto::Data::EnumNames<PaintColorType> {
    static constexpr std::array<EnumName<PaintColorType>, 8> Table{{
        {PaintColorType::Red, "Red"},
        {PaintColorType::Blue, "Blue"},
        {PaintColorType::Green, "Green"},
        {PaintColorType::Yellow, "Yellow"},
        {PaintColorType::Magenta, "Magenta"},
        {PaintColorType::Orange, "Orange"},
        {PaintColorType::Cyan, "Cyan"},
        {PaintColorType::White, "White"},
    }};
};
