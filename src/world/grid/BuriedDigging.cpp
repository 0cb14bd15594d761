// The host's two buried-item steps of a height change: digging a mound open, and covering an item
// lying on a tile that is raised.
#include "engine/core/Log.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/edits/TileEdits.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

namespace fm {

void NetworkMapSharer::digUpMound(int xPos, int yPos, ConnectionId con) {
    BuriedManager* buried = BuriedManager::manage;
    if (!buried) return;
    if (const BuriedItem* record = buried->checkIfBuriedItem(xPos, yPos)) {
        record->digUpItem();
    } else if (std::optional<BuriedItem> found = buried->createARandomItemWhenNotFound(xPos, yPos, con)) {
        // Only a player who dug it is told: a digger with no connection (an explosion) counts nothing.
        if (con != kNoConnection) TargetGiveDigUpTreasureMilestone(con, found->itemId);
        found->digUpItem();
    }
    RpcUpdateOnTileObject(-1, xPos, yPos);
}

void NetworkMapSharer::buryDropOnTile(int xPos, int yPos, ConnectionId con) {
    WorldManager* w = WorldManager::instance();
    const Inventory* catalogue = Inventory::instance();
    BuriedManager* buried = BuriedManager::manage;
    if (!w || !catalogue) return;
    const std::vector<DroppedItem*> drops = w->getAllDropsOnTile(xPos, yPos);
    if (drops.empty() || drops.front()->stackAmount.get() != 1) return;
    DroppedItem* drop = drops.front();
    const int itemId = drop->myItemId.get();
    const InventoryItem* item = catalogue->isRealItem(itemId) ? catalogue->item(itemId) : nullptr;
    if (!item) return;
    if (item->burriedPlaceable) {
        const int objectId = ObjectTables::objectId(item->placeable);
        if (objectId < 0) return;
        RpcUpdateOnTileObject(objectId, xPos, yPos);
        if (con != kNoConnection && item->assosiatedTask != 0) TargetGiveBuryItemMilestone(con, itemId);
    } else {
        if (!buried) return;
        buried->buryNewItem(itemId, 1, xPos, yPos);
        RpcUpdateOnTileObject(edits::kBuriedMound, xPos, yPos);
    }
    drop->bury();
}

} // namespace fm
