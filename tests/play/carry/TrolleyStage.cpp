/*
 * Stands a chest through the map sharer, fills its record in the container manager, and turns such
 * a record into text so that contents can be compared before and after a trip. The helpers work on
 * global instances, so the world and local player must already exist.
 */
#include "TrolleyStage.h"

#include "engine/input/Input.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <fmt/format.h>

namespace fm::test {

int pineChestId() { return ObjectTables::objectId("pineChest"); }

void standFullChest(ivec2 tile, const std::string& key) {
    const int id = ObjectTables::objectId(key);
    if (WorldManager::instance()->settingsOf(id)->isMultiTileObject)
        NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(id, tile.x, tile.y, 1);
    else
        NetworkMapSharer::Instance->RpcUpdateOnTileObject(id, tile.x, tile.y);
    // hostRecordAt looks up with the same -1, -1 pair, so it finds this record.
    Chest& record = ContainerManager::manage->findOrMake(tile.x, tile.y, -1, -1);
    const Inventory& catalogue = *Inventory::instance();
    int slot = 0;
    // Ids only climb, so no item repeats; the loop ends when either catalogue or slots run out.
    for (int id = 0; id < Inventory::catalogueRows && slot < Chest::slots; ++id)
        if (catalogue.isRealItem(id)) {
            // Amounts cycle through 1 to 7: slot 6 gets 7, slot 7 gets 1 again.
            record.setSlot(slot, id, 1 + slot % 7);
            ++slot;
        }
}

std::string contentsOf(const Chest* record) {
    if (!record) return {};
    std::string out;
    for (int slot = 0; slot < Chest::slots; ++slot)
        out += fmt::format("{}:{} ", record->idAt(slot), record->stackAt(slot));
    return out;
}

Chest* hostRecordAt(ivec2 tile) { return ContainerManager::manage->findChest(tile.x, tile.y, -1, -1); }

CharChestCarrier& localCarrier() { return *CharChestCarrier::local(); }

int heldSlotItem() {
    const Inventory& pockets = *Inventory::instance();
    return pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)].itemNo;
}

void pressInteract(const Frame& frame) {
    Input::simulate("<Keyboard>/f", 1);
    for (int i = 0; i < 30; ++i) frame();
    Input::simulate("<Keyboard>/f", 0);
    // One frame with the key up, so that a following press counts as new.
    frame();
}

} // namespace fm::test
