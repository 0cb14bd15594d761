#include "player/channel/ChannelChecks.h"

#include "items/catalogue/Inventory.h"
#include "world/grid/WorldManager.h"

#include <cmath>

namespace fm::channel {

bool validTile(std::int32_t x, std::int32_t y) { return WorldManager::isPositionOnMap(x, y); }

bool validChunkCorner(std::int32_t x, std::int32_t y) {
    constexpr int size = WorldManager::chunkSize;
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

bool finite(float v) { return std::isfinite(v); }

ChannelTables& ChannelTables::current() {
    static ChannelTables tables;
    return tables;
}

} // namespace fm::channel
