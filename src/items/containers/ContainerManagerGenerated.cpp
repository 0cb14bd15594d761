// Crates and chests that the mine's and the visiting island's generators put down, filled from a
// loot table, and forgetting them when their level is made anew the next day.
#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"

namespace fm {
namespace {
// An empty slot drawn at random; none when the record is full.
int randomEmptySlot(const Chest& record) {
    int empties = 0;
    for (int i = 0; i < Chest::slots; ++i) empties += record.slotEmpty(i);
    if (empties == 0) return -1;
    for (;;) {
        const int slot = Random::range(0, Chest::slots);
        if (record.slotEmpty(slot)) return slot;
    }
}

// Puts one draw of a table into an empty slot; a draw of nothing leaves the slot empty.
void putDraw(Chest& record, InventoryItemLootTable* table, bool fuelAmount) {
    if (!table) return;
    const int slot = randomEmptySlot(record);
    if (slot < 0) return;
    const int id = table->getRandomDropFromTable();
    const Inventory* pockets = Inventory::instance();
    const InventoryItem* def = pockets ? pockets->item(id) : nullptr;
    if (!def) return;
    int amount = 1;
    if (fuelAmount && def->hasFuel)
        amount = Random::range(10, static_cast<int>(static_cast<float>(def->fuelMax) / 1.5f));
    record.setSlot(slot, id, amount);
}
} // namespace

void ContainerManager::generateUndergroundChest(int x, int y, const std::string& lootTable, bool isOffIsland) {
    Chest record(x, y);
    InventoryItemLootTable* table = LootTables::table(lootTable);
    if (!table) log::warn("ContainerManager: no loot table '{}' for the crate at ({}, {})", lootTable, x, y);
    const int draws = Random::range(4, 6);
    for (int i = 0; i < draws; ++i) putDraw(record, table, true);
    if (!paintTable.empty()) putDraw(record, LootTables::table(paintTable), false);
    if (isOffIsland)
        record.SetToOffIsland();
    else
        record.SetToUnderGround();
    // A crate generated where a record of the same level still stands replaces it.
    nonSavedChests.remove_if([&](const Chest& c) {
        return c.xPos == x && c.yPos == y && c.insideX == -1 && c.placedInWorldLevel == record.placedInWorldLevel;
    });
    nonSavedChests.push_back(std::move(record));
}

void ContainerManager::forgetLevel(ChestLevel level) {
    const int number = static_cast<int>(level);
    nonSavedChests.remove_if([&](const Chest& c) { return c.placedInWorldLevel == number; });
}

} // namespace fm
