// One owned item of the inventory.
#pragma once

#include <cstdint>

#include "inventory/InventoryType.hpp"

namespace Velto::Inventory {

class ItemState {
public:
    // Identifier within its type.
    int32_t Id = 0;
    int32_t Level = 0;
    // Count owned, never below 0 through the inventory's operations.
    int32_t Amount = 0;
    // Slot the item is placed in.
    int32_t Slot = 0;
    // 0 until set: no kind has that value, and any stored number is kept as it is.
    InventoryType Type{};

    bool operator==(const ItemState&) const = default;
};

} // namespace Velto::Inventory
