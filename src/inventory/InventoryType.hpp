// Kinds of inventory item; the profile stores them as these numbers (no member has the value 0).
#pragma once

#include <cstdint>

namespace Velto::Inventory {

enum class InventoryType : int32_t { BallSkin = 1, HoopSkin = 2 };

} // namespace Velto::Inventory
