// The recycling box by the town: emptied once a week, and otherwise given one thing a day that
// somebody threw away, drawn from the catalogue's ordinary furniture, clothes and odds and ends.
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "town/TownManager.h"
#include "world/grid/WorldManager.h"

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
} // namespace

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
