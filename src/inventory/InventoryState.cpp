/*
 * Finds, merges and removes inventory entries by Id and Type together. Lookups scan the list from
 * the front, and Add and Spend go through GetOrCreate, so they create a missing entry before
 * changing it.
 */
#include "inventory/InventoryState.hpp"

#include <algorithm>

#include "currency/ClampedSum.hpp"

namespace Velto::Inventory {

ItemState& InventoryState::GetOrCreate(int32_t id, InventoryType type, int32_t defaultAmount) {
    for (ItemState& item : Items) {
        if (item.Id == id && item.Type == type) {
            return item;
        }
    }
    ItemState& created = Items.emplace_back();
    created.Id = id;
    created.Type = type;
    created.Amount = defaultAmount;
    return created;
}

ItemState& InventoryState::GetOrCreate(const ItemState& itemState) {
    return GetOrCreate(itemState.Id, itemState.Type, 0);
}

void InventoryState::Add(const ItemState& newItemState) {
    ItemState& entry = GetOrCreate(newItemState.Id, newItemState.Type, 0);
    // Taking the larger value ignores negative amounts: 5 plus -3 stays 5, while 5 plus 3 becomes
    // 8.
    entry.Amount = std::max(entry.Amount, Velto::Currency::ClampedSum(entry.Amount, newItemState.Amount));
    entry.Level = std::max(entry.Level, newItemState.Level);
    entry.Slot = newItemState.Slot;
}

void InventoryState::Spend(int32_t id, int32_t amount, InventoryType type) {
    ItemState& entry = GetOrCreate(id, type, 0);
    // Widened before negation, as the lowest 32-bit value has no positive counterpart. Spending 8
    // from 5 gives -3, stored as 0.
    entry.Amount = std::max(0, Velto::Currency::ClampedSum(entry.Amount, -static_cast<int64_t>(amount)));
}

void InventoryState::Remove(int32_t id, InventoryType type) {
    const auto it = std::find_if(Items.begin(), Items.end(),
                                 [&](const ItemState& item) { return item.Id == id && item.Type == type; });
    // Removing an item that is not owned does nothing.
    if (it != Items.end()) {
        Items.erase(it);
    }
}

} // namespace Velto::Inventory
