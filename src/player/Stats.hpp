// The player's progress through the levels, saved in the profile.
#pragma once

#include <cstdint>
#include <vector>

class Stats {
public:
    // Index of the next level to play in the configured level list.
    int32_t CurrentGameLevel = 0;
    // The opening tutorial hint is no longer shown.
    bool TutorialComplete = false;
    // The shuffled level order; once random cycling has begun its first entry is the level being played.
    std::vector<int32_t> RandomLevels;
    // The sequential pass is over and levels come from RandomLevels.
    bool ShuffleLevels = false;
    // The initial currency balances were granted.
    bool SetInitialCurrency = false;
    // Running count of levels won; shown as the level and day number.
    int32_t AdditiveGameLevel = 0;
    // The one free use of the win screen's reward multiplier was taken.
    bool ClaimedFreeCoins = false;
    // Kept in the save for older builds; nothing reads or changes it.
    int32_t CurrentUnlockPercentage = 0;
    // The first level of this profile has been set up.
    bool OnboardingComplete = false;

    bool operator==(const Stats&) const = default;
};
