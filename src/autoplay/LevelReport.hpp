// What the autoplay bot saw of one played level: the numbers a player reads on screen and the wallet
// change the level brought.
#pragma once

#include <cstdint>

struct LevelReport {
    // The DAY number shown (levels won before this one, counted from 1).
    int32_t Day = 0;
    // Index of the level in the configured list.
    int32_t Level = 0;
    int32_t Colours = 0;
    // Buckets the hand was dragged over, in the order the level deals its colours.
    int32_t Dipped = 0;
    // The like count reached on step three.
    int32_t Likes = 0;
    // Soft currency paid by step three and the win screen together.
    int32_t Coins = 0;
    // Of which step three's money count paid.
    int32_t StepThreeCoins = 0;
    // Soft balance once the next level has been set up.
    int32_t Soft = 0;
    // Times the level was restarted before it was won.
    int32_t Restarts = 0;

    bool operator==(const LevelReport&) const = default;
};
