// The items the player owns, at most one entry per (Id, Type), with the operations that change them.
#pragma once

#include <cstdint>
#include <vector>

#include "inventory/InventoryType.hpp"
#include "inventory/ItemState.hpp"

namespace Velto::Inventory {

class InventoryState {
public:
    // The first entry with that Id and Type; a missing one is appended with defaultAmount, Level 0 and
    // Slot 0. The reference stays valid until the next entry is appended or one is removed.
    ItemState& GetOrCreate(int32_t id, InventoryType type, int32_t defaultAmount);
    ItemState& GetOrCreate(const ItemState& itemState);
    // Merges the item in: the count grows by a positive amount only, the level never drops, the slot is
    // always taken from newItemState.
    void Add(const ItemState& newItemState);
    // Lowers the count by amount, not below 0; a missing item is created at 0 first.
    void Spend(int32_t id, int32_t amount, InventoryType type);
    void Remove(int32_t id, InventoryType type);

    std::vector<ItemState> Items;

    bool operator==(const InventoryState&) const = default;
};

} // namespace Velto::Inventory
