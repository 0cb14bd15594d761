// The recycling box by the town: emptied once a week, and otherwise given one thing a day that
// somebody threw away, drawn from the catalogue's ordinary furniture, clothes and odds and ends. The box
// comes with the base tent, the town's first building.
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

namespace {
/// The weekday the box is emptied.
constexpr int kBinDay = 4;
/// Draws of a slot after the first before the box gives up for the day.
constexpr int kMoreDraws = 24;

bool canTurnUpInBin(const InventoryItem& item) {
    if (item.inert || item.isUniqueItem || item.isOneOfKindUniqueItem) return false;
    const bool wearable = item.equipable && item.equipable->cloths;
    const bool covering = item.equipable && (item.equipable->wallpaper || item.equipable->flooring);
    return item.isFurniture || wearable || covering || item.consumeable || item.itemChange ||
           (item.isRequestable && !item.fish && !item.bug);
}

/// The box stands on open, dry ground level with the building's own tile.
bool boxFits(const WorldManager& w, int x, int y, int height) {
    return TileObjectSettings::insideMargin(x, y) && w.onTileMap(x, y) == -1 && !w.waterMap(x, y) &&
           w.heightMap(x, y) == height;
}

/// The island has one way down to the mines: a shaft sunk by the mine deed takes over from the old one,
/// which is filled in, so the lift always answers at the entrance players use.
void moveMineTo(WorldManager& w, int entrance, int x, int y) {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    for (int ty = 0; ty < WorldManager::mapSize; ++ty)
        for (int tx = 0; tx < WorldManager::mapSize; ++tx) {
            if ((tx == x && ty == y) || w.onTileMap(tx, ty) != entrance) continue;
            if (Network::isActive() && sharer)
                sharer->RpcRemoveMultiTiledObject(entrance, tx, ty, w.rotationMap(tx, ty));
            else
                w.removeMultiTiledObject(entrance, tx, ty, w.rotationMap(tx, ty));
        }
}

bool islandHasABox(const WorldManager& w, int box) {
    for (int y = 0; y < WorldManager::mapSize; ++y)
        for (int x = 0; x < WorldManager::mapSize; ++x)
            if (w.onTileMap(x, y) == box) return true;
    return false;
}
/// Writes an object on the first free tile of the rings round a footprint; the tile, or (-1, -1).
ivec2 placeBeside(WorldManager& w, int objectId, int x, int y, const Footprint& print) {
    const int height = w.heightMap(x, y);
    // The ring of tiles just outside the footprint, from the corner before its origin round.
    for (int ring = 1; ring <= 3; ++ring)
        for (int ty = y - ring; ty <= y + print.yExtent - 1 + ring; ++ty)
            for (int tx = x - ring; tx <= x + print.xExtent - 1 + ring; ++tx) {
                const bool edge = ty == y - ring || ty == y + print.yExtent - 1 + ring || tx == x - ring ||
                                  tx == x + print.xExtent - 1 + ring;
                if (!edge || !boxFits(w, tx, ty, height)) continue;
                TileObjectGrowthStages::writeObject(objectId, tx, ty);
                return {tx, ty};
            }
    return {-1, -1};
}
} // namespace

ivec2 TownManager::buildingStood(int buildingId, int x, int y) {
    WorldManager* w = WorldManager::instance();
    const TileObjectSettings* rules = w ? w->settingsOf(buildingId) : nullptr;
    if (!rules || (Network::isActive() && !Network::isHost())) return {-1, -1};
    if (rules->key == "mineEntrance") {
        moveMineTo(*w, buildingId, x, y);
        return {-1, -1};
    }
    const int box = ObjectTables::objectId("recyclingBox");
    if (rules->key != "baseTent" || box < 0) return {-1, -1};
    const Footprint print = rules->footprint(w->rotationMap(x, y));
    const ivec2 boxAt = islandHasABox(*w, box) ? ivec2(-1, -1) : placeBeside(*w, box, x, y, print);
    // The town's bulletin board and the mailbox stand by the first home too, where everyone passes.
    for (const char* key : {"bulletinBoard", "mailbox"})
        if (const int id = ObjectTables::objectId(key); id >= 0 && !islandHasABox(*w, id))
            placeBeside(*w, id, x, y, print);
    return boxAt;
}

void TownManager::placeRecyclingBox() {
    if (manage && (!Network::isActive() || Network::isHost())) manage->randomiseRecyclingBox();
}

void TownManager::fillListPossibleList() {
    if (!itemsCanSpawnInBin.empty()) return;
    const Inventory* pockets = Inventory::instance();
    if (!pockets) return;
    for (std::size_t id = 0; id < pockets->allItems.size(); ++id)
        if (canTurnUpInBin(pockets->allItems[id])) itemsCanSpawnInBin.push_back(static_cast<int>(id));
}

void TownManager::randomiseRecyclingBox() {
    ContainerManager* containers = ContainerManager::manage;
    WorldManager* world = WorldManager::instance();
    if (!containers || !world) return;
    const auto [x, y] = recyclingBoxPos;
    if (world->day == kBinDay) {
        if (x != -1 && y != -1) containers->clearWholeContainer(x, y, -1, -1);
        return;
    }
    if (x == -1 || y == -1) return;
    Chest& box = containers->getChestForRecycling(x, y, -1, -1);
    // The last slot is never drawn, so a box that only has room there stays as it is.
    int slot = Random::range(0, Chest::slots - 1);
    for (int tries = 0; tries < kMoreDraws && box.itemIds[static_cast<std::size_t>(slot)] != -1; ++tries)
        slot = Random::range(0, Chest::slots - 1);
    if (box.itemIds[static_cast<std::size_t>(slot)] != -1) return;
    fillListPossibleList();
    if (itemsCanSpawnInBin.empty()) return;
    const int pick = Random::range(0, static_cast<int>(itemsCanSpawnInBin.size()));
    containers->changeSlotInChest(x, y, slot, itemsCanSpawnInBin[static_cast<std::size_t>(pick)], 1, -1, -1);
}

} // namespace fm
