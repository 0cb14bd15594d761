// The host's side of the container requests a player's object carries. Each is checked before the
// container manager acts: a request names a place on the grid that holds a container, a slot a
// container has, and content the catalogue knows; anything else is dropped without an answer.
#include "engine/core/Fault.h"
#include "interaction/CharPickUp.h"
#include "items/containers/ContainerManager.h"
#include "player/channel/ChannelChecks.h"
#include "trade/crafting/CraftingManager.h"

namespace fm {

using namespace channel;

namespace {
// The house interior the sending player stands in; players stand outdoors until houses can be entered.
constexpr int senderHouseX = -1, senderHouseY = -1;
} // namespace

void CharPickUp::hostOpenChest(int xPos, int yPos) {
    ContainerManager* manager = ContainerManager::manage;
    if (!manager || !validTile(xPos, yPos)) return;
    manager->openChestFromServer(sender(), xPos, yPos, senderHouseX, senderHouseY);
}

void CharPickUp::hostChangeOneInChest(int xPos, int yPos, int slotNo, int newSlotId, int newStackNo, int seenSlotId,
                                      int seenStackNo) {
    ContainerManager* manager = ContainerManager::manage;
    if (!manager || !validTile(xPos, yPos) || !validChestSlot(slotNo)) return;
    if (!validSlotContent(newSlotId, newStackNo) || !validSlotContent(seenSlotId, seenStackNo)) return;
    manager->changeSlotFromPlayer(sender(), xPos, yPos, slotNo, newSlotId, newStackNo, seenSlotId, seenStackNo,
                                  senderHouseX, senderHouseY);
}

void CharPickUp::hostRequestChestForCrafting(int xPos, int yPos) {
    ContainerManager* manager = ContainerManager::manage;
    if (!manager || !validTile(xPos, yPos)) return;
    manager->SyncChestFromServerForCrafting(sender(), xPos, yPos, senderHouseX, senderHouseY);
}

void CharPickUp::hostTakeItemsFromChestInChest(int itemId, int amountToRemove, int remoteTablePosX, int remoteTablePosY,
                                               int houseX, int houseY) {
    if (!validItem(itemId) || amountToRemove < 1 || !validTile(remoteTablePosX, remoteTablePosY)) return;
    if (!(houseX == -1 && houseY == -1) && !validTile(houseX, houseY)) return;
    if (CraftingManager* crafting = CraftingManager::manage)
        crafting->RemoveAmountOfItemFromChestsNearby(itemId, amountToRemove, remoteTablePosX, remoteTablePosY, houseX,
                                                     houseY);
}

void CharPickUp::hostOpenVehicleStorage(std::uint32_t vehicleNetId) {
    if (ContainerManager* manager = ContainerManager::manage) manager->openVehicleStorage(sender(), vehicleNetId);
}

void CharPickUp::hostChangeOneInVehicleStorage(std::uint32_t vehicleId, int slotNo, int newSlotId, int newStackNo) {
    ContainerManager* manager = ContainerManager::manage;
    if (!manager || !validChestSlot(slotNo) || !validSlotContent(newSlotId, newStackNo)) return;
    manager->changeSlotInVehicleStorage(vehicleId, slotNo, newSlotId, newStackNo);
}

void CharPickUp::hostOpenStash(int stashId) {
    if (stashId == 0 || stashId == 1) RpcPlayOpenStashSound();
}

} // namespace fm
