// The whole record tree the game remembers between runs; saved as one JSON text by the profile.
#pragma once

#include <cstdint>
#include <optional>

#include "currency/WalletState.hpp"
#include "inventory/InventoryState.hpp"
#include "player/AudioState.hpp"
#include "player/OutfitState.hpp"
#include "player/Stats.hpp"

namespace Velto::Player {

// Plain values all the way down, so a copy is a deep copy.
class ProfileState {
public:
    Velto::Currency::WalletState WalletState;
    ::Stats Stats;
    // Absent in a freshly constructed profile: the profile's initial state decides whether sound and music
    // start on. Written as null while absent.
    std::optional<Velto::Audio::AudioState> Audio;
    Velto::Inventory::InventoryState Inventory;
    // Written after the older records; a save without it reads as the plain outfit.
    OutfitState Outfit;
    // Save format version, for upgrading old saves.
    int32_t Version = 0;

    bool operator==(const ProfileState&) const = default;
};

} // namespace Velto::Player
