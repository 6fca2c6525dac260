/*
 * Pins down how InventoryState changes its list of owned items, where an entry is identified by id
 * and type together. Adding and spending both find the entry, or create it at 0, and then change
 * its amount while keeping it between 0 and INT_MAX. The tests fill and read the public Items list
 * directly, so the order of entries counts in the comparisons.
 */
#include <gtest/gtest.h>

#include <climits>

#include "inventory/InventoryState.hpp"

using Velto::Inventory::InventoryState;
using Velto::Inventory::InventoryType;
using Velto::Inventory::ItemState;

namespace {

ItemState Item(int32_t id, int32_t level, int32_t amount, int32_t slot, InventoryType type) {
    return ItemState{id, level, amount, slot, type};
}

} // namespace

TEST(InventoryState, GetOrCreateKeepsOneEntryPerIdAndType) {
    InventoryState inventory;
    inventory.GetOrCreate(3, InventoryType::BallSkin, 5);
    inventory.GetOrCreate(3, InventoryType::HoopSkin, 0);
    // The 99 is ignored because the entry exists; the starting amount counts only on creation.
    EXPECT_EQ(inventory.GetOrCreate(3, InventoryType::BallSkin, 99).Amount, 5);
    // The item form looks up by Id and Type only and creates at 0, whatever the item carries.
    EXPECT_EQ(inventory.GetOrCreate(Item(4, 7, 8, 9, InventoryType::HoopSkin)),
              Item(4, 0, 0, 0, InventoryType::HoopSkin));

    // New entries go to the end in order of creation, and id 3 appears twice because its two types
    // are separate items.
    EXPECT_EQ(inventory.Items, (std::vector<ItemState>{Item(3, 0, 5, 0, InventoryType::BallSkin),
                                                       Item(3, 0, 0, 0, InventoryType::HoopSkin),
                                                       Item(4, 0, 0, 0, InventoryType::HoopSkin)}));
}

TEST(InventoryState, AddMergesCountLevelAndSlot) {
    struct Row {
        const char* Case;
        ItemState Owned;
        ItemState Added;
        ItemState Result;
    };
    const InventoryType ball = InventoryType::BallSkin;
    // The amounts in turn: 3 + 4 = 7; -5 adds nothing, so 3 stays; 1 + 0 = 1; INT_MAX - 1 + 5
    // would leave the 32-bit range, so it stops at INT_MAX.
    const Row rows[] = {
        {"count grows, higher level and new slot taken", Item(1, 2, 3, 0, ball), Item(1, 5, 4, 2, ball),
         Item(1, 5, 7, 2, ball)},
        {"negative amount leaves the count but level and slot still change", Item(1, 2, 3, 4, ball),
         Item(1, 6, -5, 1, ball), Item(1, 6, 3, 1, ball)},
        {"lower level is ignored, slot always overwritten", Item(1, 9, 1, 4, ball), Item(1, 3, 0, 0, ball),
         Item(1, 9, 1, 0, ball)},
        {"count stops at the top of the range", Item(1, 0, INT_MAX - 1, 0, ball), Item(1, 0, 5, 0, ball),
         Item(1, 0, INT_MAX, 0, ball)},
    };
    for (const Row& row : rows) {
        InventoryState inventory;
        inventory.Items = {row.Owned};
        inventory.Add(row.Added);
        EXPECT_EQ(inventory.Items, std::vector<ItemState>{row.Result}) << row.Case;
    }

    InventoryState empty;
    // With no entry to merge into, one is created at 0 and the -4 adds nothing, while level 1 and
    // slot 3 are taken over.
    empty.Add(Item(2, 1, -4, 3, InventoryType::HoopSkin));
    EXPECT_EQ(empty.Items, std::vector<ItemState>{Item(2, 1, 0, 3, InventoryType::HoopSkin)});
}

TEST(InventoryState, SpendNeverGoesBelowZero) {
    InventoryState inventory;
    inventory.Items = {Item(1, 2, 3, 4, InventoryType::BallSkin)};
    inventory.Spend(1, 10, InventoryType::BallSkin);
    EXPECT_EQ(inventory.Items[0], Item(1, 2, 0, 4, InventoryType::BallSkin));

    inventory.Items[0].Amount = 8;
    inventory.Spend(1, 3, InventoryType::BallSkin);
    EXPECT_EQ(inventory.Items[0].Amount, 5);
    // Spending a negative amount adds: 5 - INT_MIN is 5 + 2147483648, beyond INT_MAX, so the
    // result is held there rather than overflowing.
    inventory.Spend(1, INT_MIN, InventoryType::BallSkin);
    EXPECT_EQ(inventory.Items[0].Amount, INT_MAX);

    // A missing item is created at 0 first.
    inventory.Spend(7, 2, InventoryType::HoopSkin);
    EXPECT_EQ(inventory.Items.back(), Item(7, 0, 0, 0, InventoryType::HoopSkin));
}

TEST(InventoryState, RemoveTakesOnlyTheMatchingEntry) {
    InventoryState inventory;
    inventory.Items = {Item(1, 0, 1, 0, InventoryType::BallSkin), Item(1, 0, 2, 0, InventoryType::HoopSkin),
                       Item(2, 0, 3, 0, InventoryType::BallSkin)};
    inventory.Remove(1, InventoryType::HoopSkin);
    // No entry has id 5, so this call must leave the list as it is.
    inventory.Remove(5, InventoryType::BallSkin);
    EXPECT_EQ(inventory.Items, (std::vector<ItemState>{Item(1, 0, 1, 0, InventoryType::BallSkin),
                                                       Item(2, 0, 3, 0, InventoryType::BallSkin)}));
}
