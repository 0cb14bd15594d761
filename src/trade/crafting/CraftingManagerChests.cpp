// Crafting from the chests around an advanced table: counting what they hold, asking the host for
// copies a client lacks, the host's taking of what the pockets lacked, and the refresh of the window
// when chest contents change.
#include "engine/core/Log.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "trade/crafting/CraftingManager.h"
#include "trade/crafting/FillRecipeSlot.h"
#include "trade/crafting/WorkTable.h"
#include "world/grid/WorldManager.h"

namespace fm {
namespace {

bool isHost() { return NetworkMapSharer::Instance && NetworkMapSharer::Instance->isServer(); }

bool drawsOnChests(CraftingMenuType place) {
    return place == CraftingMenuType::AdvancedCraftingTable || place == CraftingMenuType::AdvancedCookingTable;
}

/// The local player's reach, through which its commands to the host go.
CharPickUp* localPickUp() {
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    return sharer && sharer->localChar ? sharer->localChar->object().get<CharPickUp>() : nullptr;
}

int rotationAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    return world && WorldManager::isPositionOnMap(x, y) ? world->rotationMap(x, y) : 0;
}

} // namespace

std::vector<std::pair<int, int>> CraftingManager::chestSearchArea(int tableX, int tableY, int rotation) {
    const bool turned = rotation == 1 || rotation == 3;
    const int xTo = tableX + (turned ? 6 : 5), yTo = tableY + (turned ? 5 : 6);
    std::vector<std::pair<int, int>> tiles;
    for (int y = tableY - 5; y <= yTo; ++y)
        for (int x = tableX - 5; x <= xTo; ++x)
            // A table near the edge searches only the part of its area that lies on the map.
            if (WorldManager::isPositionOnMap(x, y)) tiles.emplace_back(x, y);
    return tiles;
}

int CraftingManager::GetAmountOfItemFromChestsNearby(int itemId) {
    const WorldManager* world = WorldManager::instance();
    const ContainerManager* containers = ContainerManager::manage;
    if (!world || !containers) return 0;
    // House interiors are not kept yet, so every table counts the chests around it outdoors.
    int amount = 0;
    for (const auto& [x, y] : chestSearchArea(tableXPos, tableYPos, rotationAt(tableXPos, tableYPos))) {
        if (!world->isPositionChest(x, y)) continue;
        if (!isHost() && containers->CheckIfClientNeedsToRequestChest(x, y))
            if (CharPickUp* pickUp = localPickUp()) pickUp->CmdRequestChestForCrafting(x, y);
        amount += containers->GetAmountOfItemsInChestForTable(itemId, x, y);
    }
    return amount;
}

void CraftingManager::requestChestTake(int itemId, int amount) {
    if (CharPickUp* pickUp = localPickUp())
        pickUp->CmdTakeItemsFromChestInChest(itemId, amount, tableXPos, tableYPos, -1, -1);
}

bool CraftingManager::validChestTake(int itemId, int amount, int tableX, int tableY, int houseX, int houseY) {
    const Inventory* pockets = Inventory::instance();
    if (!pockets || !pockets->isRealItem(itemId) || amount <= 0) return false;
    // No house interior is held on this host yet, so a take that names a house names nothing.
    if (houseX != -1 || houseY != -1) return false;
    if (!WorldManager::isPositionOnMap(tableX, tableY)) return false;
    const WorkTable* table = WorkTable::at(tableX, tableY);
    return table && drawsOnChests(table->typeOfCrafting);
}

void CraftingManager::RemoveAmountOfItemFromChestsNearby(int itemId, int amountToRemove, int remoteTablePosX,
                                                         int remoteTablePosY, int houseX, int houseY) {
    if (!isHost()) return;
    if (!validChestTake(itemId, amountToRemove, remoteTablePosX, remoteTablePosY, houseX, houseY)) {
        log::warn("Refused a crafting take of {} x {} at table {},{} house {},{}", amountToRemove, itemId,
                  remoteTablePosX, remoteTablePosY, houseX, houseY);
        return;
    }
    const WorldManager* world = WorldManager::instance();
    ContainerManager* containers = ContainerManager::manage;
    if (!world || !containers) return;
    int stillNeeded = amountToRemove;
    for (const auto& [x, y] :
         chestSearchArea(remoteTablePosX, remoteTablePosY, rotationAt(remoteTablePosX, remoteTablePosY))) {
        if (stillNeeded <= 0) break;
        if (!world->isPositionChest(x, y)) continue;
        const int there = containers->GetAmountOfItemsInChestForTable(itemId, x, y);
        if (there <= 0) continue;
        const int take = std::min(there, stillNeeded);
        containers->RemoveAmountOfItemsInChestForTable(itemId, take, x, y, -1, -1);
        stillNeeded -= take;
    }
}

void CraftingManager::RefreshIfCraftingFromChest() {
    if (!craftMenuOpen || !craftingFromChests || currentRefreshOnTimer.running()) return;
    currentRefreshOnTimer = startRoutine(RefreshOnTimer(), "refreshFromChests");
}

Routine CraftingManager::RefreshOnTimer() {
    co_await nextFrame();
    co_await nextFrame();
    refreshAllRows();
    refreshIngredientAmounts();
    currentRefreshOnTimer = {};
}

} // namespace fm
