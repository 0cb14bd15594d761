// The host's side of a tile object's death: what it drops and the remains that fall. Every peer shows
// the death itself (its view's particles and sound); only the host makes the drops, which reach the
// others as shared drops.
#include "engine/math/Random.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/loot/InventoryItemLootTable.h"
#include "items/loot/LootTables.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectGrowthStages.h"

namespace fm {

namespace {

/// How many of an item one drop gives: one, or for an item with fuel a part-used one.
int amountOf(const InventoryItem& item) {
    if (!item.hasFuel) return 1;
    const int most = static_cast<int>(static_cast<float>(item.fuelMax) / 1.5f);
    return Random::range(10, most);
}

} // namespace

void edits::onDeathServer(int id, int x, int y, int status) {
    auto* world = WorldManager::instance();
    auto* sharer = NetworkMapSharer::Instance;
    auto* catalogue = Inventory::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(id) : nullptr;
    if (!rules || !sharer || !WorldManager::isPositionOnMap(x, y)) return;
    const vec3 at(2.0f * x, static_cast<float>(world->heightMap(x, y)), 2.0f * y);
    if (InventoryItemLootTable* table = LootTables::dropsOf(id); table && catalogue) {
        const int drop = table->getRandomDropFromTable();
        if (const InventoryItem* item = catalogue->item(drop))
            sharer->spawnAServerDrop(drop, amountOf(*item), at + vec3(0, 1, 0), nullptr, true, rules->getXpTallyType());
    }
    // A placed thing taken back gives back the item that placed it.
    if (rules->canBePickedUp && catalogue)
        for (const InventoryItem& item : catalogue->allItems)
            if (!item.inert && item.placeable == rules->key) {
                sharer->spawnAServerDrop(item.getItemId(), 1, at + vec3(0, 1, 0), nullptr, false, -1);
                break;
            }
    // A ripe plant that is destroyed still gives its picking.
    if (rules->growthStages > 0) {
        const TileObjectGrowthStages growth(*rules);
        if (growth.canBeHarvested(status, false)) growth.harvest(x, y);
    }
    if (!rules->dropsObjectOnDeath.empty()) sharer->RpcSpawnATileObjectDrop(id, x, y, status);
}

} // namespace fm
