/*
 * Takes in a vehicle's saved contents, drops them on the ground when it is wrecked, and closes the
 * chest window if it is showing this storage when the vehicle is disabled.
 */
#include "vehicles/VehicleStorage.h"

#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "items/containers/ChestWindow.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "ui/journal/MenuButtonsTop.h"

namespace fm {

void VehicleStorage::loadStorage(const std::vector<std::int32_t>& slots, const std::vector<std::int32_t>& stacks) {
    invSlots = slots;
    invSlotStacks = stacks;
}

void VehicleStorage::onDeath() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer || !Network::isHost()) return;
    const vec3 at = object().position();
    // The arrays are replaced separately, so the shorter one sets the limit and neither is read
    // past its end.
    const std::size_t n = std::min(invSlots.size(), invSlotStacks.size());
    for (std::size_t i = 0; i < n; ++i)
        if (invSlots[i] >= 0 && invSlotStacks[i] > 0)
            sharer->spawnAServerDrop(invSlots[i], invSlotStacks[i], at, nullptr, false, -1);
}

void VehicleStorage::onDisable() {
    ChestWindow* window = ChestWindow::chests;
    // Compares the storage itself, so a window open on another container stays open.
    if (!window || window->isVehicleStorage != this) return;
    window->closeChestInWindow();
    if (MenuButtonsTop::menu) MenuButtonsTop::menu->closeButtonDelay(0.15f);
}

REGISTER_BEHAVIOUR(VehicleStorage)

} // namespace fm
