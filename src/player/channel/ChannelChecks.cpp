/*
 * Answers from the live map, item catalogue and object table; a missing catalogue or world
 * instance makes the item, object and held-tag checks answer no.
 */
#include "player/channel/ChannelChecks.h"

#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "world/grid/WorldManager.h"

#include <cmath>

namespace fm::channel {

bool validTile(std::int32_t x, std::int32_t y) { return WorldManager::isPositionOnMap(x, y); }

bool validChunkCorner(std::int32_t x, std::int32_t y) {
    constexpr int size = WorldManager::chunkSize;
    // Multiples of the size outside the map also pass the remainder test, so the tile test is
    // needed too.
    return validTile(x, y) && x % size == 0 && y % size == 0;
}

bool validItem(std::int32_t itemId) {
    Inventory* inv = Inventory::instance();
    return inv && inv->isRealItem(itemId);
}

bool validTileObject(std::int32_t objectId) {
    WorldManager* world = WorldManager::instance();
    return world && world->validObjectId(objectId);
}

bool holdsTagged(const EquipItemToChar* equip, std::string_view tag) {
    if (!equip) return false;
    const Inventory* inv = Inventory::instance();
    const InventoryItem* held = inv ? inv->item(equip->currentlyHoldingItemId.get()) : nullptr;
    return held && held->tag == tag;
}

bool finite(float v) { return std::isfinite(v); }

ChannelTables& ChannelTables::current() {
    // One instance serves all callers; while a size in it is 0, validIndex refuses every index
    // against it.
    static ChannelTables tables;
    return tables;
}

} // namespace fm::channel
