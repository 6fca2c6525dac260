// The coins of one reward size and the list of them.
#pragma once

#include <cstdint>
#include <vector>

#include "data/VictoryRewardType.hpp"

namespace Velto::Data {

class VictoryReward {
public:
    ::VictoryRewardType VictoryRewardType = ::VictoryRewardType::Small;
    // Coins.
    int32_t CoinReward = 0;
};

class VictoryRewardData {
public:
    std::vector<VictoryReward> Rewards;
};

} // namespace Velto::Data
