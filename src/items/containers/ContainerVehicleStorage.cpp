// The storage a vehicle carries: held by the vehicle itself, opened and changed through the container
// manager, shown in the chest window. No viewer count and no tile status belong to it.
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "vehicles/VehicleStorage.h"

namespace fm {

// Null for id 0, for an id the network does not know and for an object without a storage, so
// callers need just one check before they touch the slots.
VehicleStorage* ContainerManager::findVehicleStorage(std::uint32_t vehicleNetId) {
    if (vehicleNetId == 0) return nullptr;
    NetworkIdentity* identity = Network::find(vehicleNetId);
    return identity ? identity->object().get<VehicleStorage>() : nullptr;
}

// Sends the whole contents to the asking connection alone; later changes travel slot by slot
// through RpcRefreshOpenedVehicleStorage.
void ContainerManager::openVehicleStorage(ConnectionId connection, std::uint32_t vehicleNetId) {
    VehicleStorage* storage = findVehicleStorage(vehicleNetId);
    if (!storage) return;
    TargetOpenVehicleStorage(connection, vehicleNetId, storage->invSlots, storage->invSlotStacks);
}

void ContainerManager::changeSlotInVehicleStorage(std::uint32_t vehicleNetId, int slot, int id, int amount) {
    VehicleStorage* storage = findVehicleStorage(vehicleNetId);
    if (!storage || !validChestSlot(slot) || !validSlotContent(id, amount)) return;
    // An emptied slot is stored and announced with amount 0, so no stack number is left behind
    // under id -1.
    if (id == -1) amount = 0;
    storage->invSlots[static_cast<std::size_t>(slot)] = id;
    storage->invSlotStacks[static_cast<std::size_t>(slot)] = amount;
    RpcRefreshOpenedVehicleStorage(vehicleNetId, slot, id, amount);
}

void ContainerManager::onTargetOpenVehicleStorage(ConnectionId, std::uint32_t vehicleId, ChestArray ids,
                                                  ChestArray stacks) {
    VehicleStorage* storage = findVehicleStorage(vehicleId);
    // Both arrays are checked before either is copied, so a bad message leaves the storage as it
    // was.
    if (!storage || !soundContents(ids, stacks)) return;
    storage->invSlots = ids;
    storage->invSlotStacks = stacks;
    // The window is given the storage itself, so the new contents are written first.
    if (ChestWindow::chests) ChestWindow::chests->openVehicleStorage(storage);
}

// The slot is written even when there is no chest window, which keeps this peer's copy in step;
// the vehicle's id is passed on to the window with the refresh.
void ContainerManager::onRefreshOpenedVehicleStorage(std::uint32_t vehicleNetId, int slot, int id, int amount) {
    VehicleStorage* storage = findVehicleStorage(vehicleNetId);
    if (!storage || !validChestSlot(slot) || !validSlotContent(id, amount)) return;
    storage->invSlots[static_cast<std::size_t>(slot)] = id;
    storage->invSlotStacks[static_cast<std::size_t>(slot)] = id == -1 ? 0 : amount;
    if (ChestWindow::chests) ChestWindow::chests->refreshOpenWindow(vehicleNetId);
}

} // namespace fm
