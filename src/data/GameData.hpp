// The game's configuration: levels, paint colours, sounds, transition words, rewards, currencies and the
// switches and timings the other parts read. Read-only once loaded; everyone reaches it as const.
#pragma once

#include <cstdint>
#include <optional>
#include <string>
#include <vector>

#include "data/Audio.hpp"
#include "data/Colour.hpp"
#include "data/CurrencyData.hpp"
#include "data/Level.hpp"
#include "data/NotificationsData.hpp"
#include "data/Transition.hpp"
#include "data/VictoryReward.hpp"

namespace Velto::Data {

class GameData {
public:
    // Each lookup takes the first entry, in list order, whose type matches. One that finds nothing logs
    // an error line and returns none (nullptr, a none handle or an empty optional).

    // The level at that index; an empty entry falls back to the first level. An index outside the list
    // finds nothing.
    const Data::Level* GetLevelData(int32_t level) const;
    const Data::Level* GetSecretLevelData() const;
    const CurrencyData* GetCurrencyData(Velto::Currency::CurrencyType currencyType) const;
    Engine::PictureHandle GetCurrencySprite(Velto::Currency::CurrencyType currencyType) const;
    std::optional<int32_t> GetVictoryReward(::VictoryRewardType rewardType) const;
    // A word drawn uniformly from the matching list, with no memory of earlier draws.
    std::optional<std::string> GetTransitionWord(::TransitionType transitionType) const;
    // A clip drawn uniformly from the matching list, with no memory of earlier draws.
    Engine::AudioClipHandle GetAudioClip(::SoundType soundType) const;
    Engine::MaterialHandle GetPaintCylinderMaterial(::PaintColorType paintColorType) const;
    std::optional<Engine::Color> GetPaintColor(::PaintColorType paintColorType) const;

    bool UseHandSpringMotion = false;
    // Offered for watching a rewarded advertisement.
    int32_t RewardMultiplierValue = 0;
    int32_t BannerAdsLevelStart = 0;
    bool ShowInterstitialAds = false;
    // When set, the tutorial is never marked complete.
    bool TutorialInEveryLevel = false;
    Engine::PictureHandle MultiplyIcon;
    Engine::PictureHandle FreeIcon;
    std::optional<AudioData> Audio;
    std::vector<CurrencyData> Currencies;
    bool UseNotifications = true;
    std::optional<NotificationsData> Notifications;
    std::optional<TransitionData> Transitions;
    // After the last level, continue in shuffled cycles instead of starting again at the first.
    bool CycleLevelsRandomly = false;
    // Number levels by the running count instead of the level index.
    bool DisplayAdditiveLevelNumbers = false;
    // Seconds of scaled time between the end of a level and the set-up of the next.
    float LevelEndScreenDelay = 0.0f;
    std::optional<LevelData> Level;
    std::optional<LevelData> SecretLevel;
    std::optional<VictoryRewardData> VictoryReward;
    std::optional<ColourData> Colours;
};

} // namespace Velto::Data
