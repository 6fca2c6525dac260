/*
 * Answers the game's questions to the loaded configuration by searching its lists. The typed
 * lookups share FirstMatch, which hands back a pointer into the list itself, so results from it
 * stay good only while the configuration is neither changed nor destroyed. Sections are optional,
 * and each lookup tests for the section before searching it. Failures are logged where the search
 * fails, so getters built on another lookup add no second line.
 */
#include "data/GameData.hpp"

#include <string>

#include "data/CurrencyTypeNames.hpp"
#include "data/EnumNames.hpp"
#include "platform/Log.hpp"
#include "platform/RandomSource.hpp"

namespace Velto::Data {

namespace {

// A value without a name is shown as its number, so the log line still tells which value was asked
// for.
template <class T> std::string NameOf(T value) {
    std::string_view name = EnumToName(value);
    return name.empty() ? std::to_string(static_cast<int32_t>(value)) : std::string(name);
}

void ReportMissing(const std::string& what) {
    Engine::Log::Error("[GAME DATA] " + what);
}

// First entry of the list whose type (read by the projection) equals the wanted one, or nullptr.
template <class List, class Type, class Project>
auto FirstMatch(const List& list, Type wanted, Project project) -> decltype(&list.front()) {
    // Bound by reference, because the address returned must be that of the element in the caller's
    // list and not of a local copy.
    for (const auto& entry : list)
        if (project(entry) == wanted)
            return &entry;
    return nullptr;
}

} // namespace

// Data::Level is spelled out because inside this class plain Level means the member that holds the
// list.
const Data::Level* GameData::GetLevelData(int32_t level) const {
    // The section is tested first, since the size can be read only when it is there. Past this
    // check the index is in range, so the list has at least one entry.
    if (!Level.has_value() || level < 0 || static_cast<size_t>(level) >= Level->Levels.size()) {
        ReportMissing("No level at index " + std::to_string(level) + " (the level list holds " +
                      std::to_string(Level.has_value() ? Level->Levels.size() : 0) + ").");
        return nullptr;
    }
    const auto& entry = Level->Levels[static_cast<size_t>(level)];
    if (entry.has_value())
        return &*entry;
    // Calling front() is valid because the range check has ruled out an empty list. For index 0
    // this tests the same empty slot again and falls through to the error.
    if (Level->Levels.front().has_value())
        return &*Level->Levels.front();
    ReportMissing("Level " + std::to_string(level) + " is empty and so is the first level.");
    return nullptr;
}

// Looks at the first entry alone; later ones are ignored, and an empty first entry has no
// fallback.
const Data::Level* GameData::GetSecretLevelData() const {
    if (!SecretLevel.has_value() || SecretLevel->Levels.empty() || !SecretLevel->Levels.front().has_value()) {
        ReportMissing("No secret level is configured.");
        return nullptr;
    }
    return &*SecretLevel->Levels.front();
}

const CurrencyData* GameData::GetCurrencyData(Velto::Currency::CurrencyType currencyType) const {
    const CurrencyData* found =
        FirstMatch(Currencies, currencyType, [](const CurrencyData& c) { return c.Type; });
    if (found == nullptr)
        ReportMissing("No currency entry for " + NameOf(currencyType) + ".");
    return found;
}

Engine::PictureHandle GameData::GetCurrencySprite(Velto::Currency::CurrencyType currencyType) const {
    const CurrencyData* currency = GetCurrencyData(currencyType);
    // The failed search has already been logged, so the none handle is returned without another
    // message.
    return currency != nullptr ? currency->Icon : Engine::PictureHandle{};
}

std::optional<int32_t> GameData::GetVictoryReward(::VictoryRewardType rewardType) const {
    const Data::VictoryReward* found = VictoryReward.has_value()
                                           ? FirstMatch(VictoryReward->Rewards, rewardType,
                                                        [](const auto& r) { return r.VictoryRewardType; })
                                           : nullptr;
    if (found == nullptr) {
        ReportMissing("No reward entry for " + NameOf(rewardType) + ".");
        return std::nullopt;
    }
    // A configured reward of 0 comes back as 0, which callers can tell apart from the empty result
    // for a missing entry.
    return found->CoinReward;
}

std::optional<std::string> GameData::GetTransitionWord(::TransitionType transitionType) const {
    const Transition* found = Transitions.has_value()
                                  ? FirstMatch(Transitions->Transitions, transitionType,
                                               [](const auto& t) { return t.TransitionType; })
                                  : nullptr;
    // A matching entry without words counts as missing, even if a later entry of the same type has
    // some.
    if (found == nullptr || found->Transitions.empty()) {
        ReportMissing("No transition words for " + NameOf(transitionType) + ".");
        return std::nullopt;
    }
    // The emptiness check above guarantees a count of at least 1. Range must leave out its upper
    // bound: three words give the indexes 0, 1 and 2.
    int count = static_cast<int>(found->Transitions.size());
    return found->Transitions[static_cast<size_t>(Engine::Random::Range(0, count))];
}

Engine::AudioClipHandle GameData::GetAudioClip(::SoundType soundType) const {
    const Data::Audio* found =
        Audio.has_value() ? FirstMatch(Audio->Sounds, soundType, [](const auto& a) { return a.SoundType; })
                          : nullptr;
    // Tested before the draw, as an empty list would leave no valid index to pick.
    if (found == nullptr || found->AudioClips.empty()) {
        ReportMissing("No audio clips for " + NameOf(soundType) + ".");
        return {};
    }
    int count = static_cast<int>(found->AudioClips.size());
    return found->AudioClips[static_cast<size_t>(Engine::Random::Range(0, count))];
}

namespace {
// Serves both colour getters, so asking for the material and the colour of a missing type logs two
// lines.
const Colour* FindColour(const std::optional<ColourData>& colours, ::PaintColorType type) {
    const Colour* found = colours.has_value() ? FirstMatch(colours->Colours, type,
                                                           [](const auto& c) { return c.PaintColorType; })
                                              : nullptr;
    if (found == nullptr)
        ReportMissing("No colour entry for " + NameOf(type) + ".");
    return found;
}
} // namespace

Engine::MaterialHandle GameData::GetPaintCylinderMaterial(::PaintColorType paintColorType) const {
    const Colour* colour = FindColour(Colours, paintColorType);
    return colour != nullptr ? colour->PaintCylinderMaterial : Engine::MaterialHandle{};
}

// The empty result keeps a missing entry distinct from any colour that could have been configured.
std::optional<Engine::Color> GameData::GetPaintColor(::PaintColorType paintColorType) const {
    const Colour* colour = FindColour(Colours, paintColorType);
    if (colour == nullptr)
        return std::nullopt;
    return colour->PaintColor;
}

} // namespace Velto::Data
