#pragma once
// LootTables: the authored loot tables of data/loot/*.json, by key, and which tile objects drop from
// which table when broken or harvested. A row reads
//   {"key": "fenOakDrops", "dropsFor": ["fenOak"], "itemsInLootTable": ["log", "fenAcorn"], "rarityPercentage": [80,
//   20]}
// with items named by key. Broken rows are refused naming file and entry.
#include "items/loot/InventoryItemLootTable.h"

#include <string_view>

namespace fm {

class Inventory;

class LootTables {
public:
    /// Reads every table, resolving item keys through the catalogue.
    static void load(const Inventory& catalogue);
    /// Checks the tile object keys of `dropsFor` once the object tables exist.
    static void checkObjects();
    /// The table with this key, or nullptr.
    static InventoryItemLootTable* table(std::string_view key);
    /// The table a tile object drops from, or nullptr when it drops nothing.
    static InventoryItemLootTable* dropsOf(int tileObjectId);
    /// One draw from a tile object's drops; -1 when it has none or the draw gives none.
    static int dropFor(int tileObjectId);
};

} // namespace fm
