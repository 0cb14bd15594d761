// The items lying on objects of a chunk, as the chunk transfer sends them: island tiles only, tile by
// tile (dy outer, dx inner), each tile's items in the order this peer keeps them.
#include "multiplayer/records/MapRecords.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"

namespace fm {

std::vector<ItemOnTop> WorldManager::getItemsOnTopInChunk(int chunkX, int chunkY) const {
    std::vector<ItemOnTop> out;
    const auto* manager = ItemOnTopManager::manage;
    if (!manager || !isChunkOrigin(chunkX, chunkY)) return out;
    for (int dy = 0; dy < chunkSize; ++dy)
        for (int dx = 0; dx < chunkSize; ++dx) {
            const int x = chunkX + dx, y = chunkY + dy;
            const auto* rules = settingsOf(onTileMap(x, y));
            if (!rules || !rules->canBePlacedOn()) continue;
            for (const ItemOnTop& item : manager->onTopItems)
                if (item.isSittingOnObject(x, y)) out.push_back(item);
        }
    return out;
}

bool WorldManager::chunkHasItemsOnTop(int chunkX, int chunkY) const {
    return !getItemsOnTopInChunk(chunkX, chunkY).empty();
}

} // namespace fm
