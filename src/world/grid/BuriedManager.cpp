// The buried-item records, the finds of unrecorded mounds and the daily giant growth over fertiliser.
#include "world/grid/BuriedManager.h"

#include "engine/core/Log.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "items/loot/LootTables.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "save/SaveRecordRegistry.h"
#include "time/RealWorldTimeLight.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>

namespace fm {

// Keeps what lies under mounds. A dug tile is first looked up among the records made by burying;
// only when none matches is a find drawn at random. That find comes back as an unlisted record for
// the caller to drop, or a routine puts an object or drop on the tile one frame later. The loot
// tables are filled at start, before those draws. Buried fertiliser is used up by the plants it
// turns giant. Saving copies the record list, and loading adds back the records that pass its
// checks.
REGISTER_BEHAVIOUR(BuriedManager)

BuriedManager* BuriedManager::manage = nullptr;

namespace {

WorldManager* grids() { return WorldManager::instance(); }
NetworkMapSharer* sharer() { return NetworkMapSharer::Instance; }

// A tile spans two world units: tile (10, 7) at height 3 gives (20, 3, 14). There is no range
// check here, and without a world the height is 0.
vec3 tileCentre(int x, int y) {
    const WorldManager* w = grids();
    const float h = w ? static_cast<float>(w->heightMap(x, y)) : 0.0f;
    return {2.0f * x, h, 2.0f * y};
}

/// Tells the digger the find counted, when there is a digger to tell.
void giveDigUpMilestone(ConnectionId con, int itemId) {
    if (con == kNoConnection || !sharer()) return;
    sharer()->TargetGiveDigUpTreasureMilestone(con, itemId);
}

/// Rare enough to be a prized find: uncommon or rarer.
constexpr int kRareRelic = 1;

/// The chests whose contents come from a loot table when dug up, by tile object id.
struct ChestFill {
    int objectId;
    // A pointer to member lets this constant table name a field before any manager exists; the
    // string itself is read when a chest is filled.
    std::string ContainerManager::*table;
};
constexpr ChestFill kChestFills[] = {
    {425, &ContainerManager::undergroundForestChestTable},
    {422, &ContainerManager::reefIslandChestTable},
    {200, &ContainerManager::undergroundCrateTable},
};

} // namespace

// --- BuriedItem

void BuriedItem::digUpItem() const {
    // Copied first: removing the record below may destroy this very object.
    const BuriedItem self = *this;
    if (auto* s = sharer())
        s->spawnAServerDrop(self.itemId, self.stackedAmount, tileCentre(self.xPos, self.yPos), nullptr, false, -1);
    // Removal searches for an equal record. A find drawn on the spot was never added to the list,
    // so it normally has nothing to remove.
    if (BuriedManager::manage) BuriedManager::manage->remove(self);
}

// --- BuriedManager

void BuriedManager::onCreate() {
    if (!manage) manage = this;
    BuriedSave::registerRecord();
}

void BuriedManager::onDestroy() {
    // A second instance never took the pointer, so its destruction must not clear the first one's.
    if (manage == this) manage = nullptr;
}

void BuriedManager::onStart() { fillTables(); }

// Relics of every rarity can turn up in barrels, while mounds and wheelie bins take only those at
// or above kRareRelic. Without a catalogue the tables stay as they were.
void BuriedManager::fillTables() {
    const Inventory* catalogue = Inventory::instance();
    if (!catalogue) return;
    std::vector<int> relics, rareRelics;
    for (const InventoryItem& item : catalogue->allItems) {
        if (item.inert || !item.relic) continue;
        relics.push_back(item.id);
        if (static_cast<int>(item.relic->myseason.myRarity) >= kRareRelic) rareRelics.push_back(item.id);
    }
    randomDrops.name = "buried finds";
    wheelieBinDrops.name = "wheelie bin finds";
    barrelDrops.name = "barrel finds";
    randomDrops.autoFillFromArray(rareRelics, *catalogue);
    wheelieBinDrops.autoFillFromArray(rareRelics, *catalogue);
    // This must come before the barrel table is filled from the list. A key the catalogue does not
    // know gives a negative id and is left out.
    if (!normalBarrelDrops.empty())
        if (const int first = catalogue->idOfKey(normalBarrelDrops.front()); first >= 0) relics.push_back(first);
    barrelDrops.autoFillFromArray(relics, *catalogue);
}

// The pointer leads into the vector, so burying or removing anything may invalidate it; use it at
// once and do not keep it.
const BuriedItem* BuriedManager::checkIfBuriedItem(int xPos, int yPos) const {
    for (const BuriedItem& record : allBuriedItems)
        if (record.matches(xPos, yPos)) return &record;
    return nullptr;
}

// Nothing stops a second record on the same tile; checkIfBuriedItem then returns the earlier one
// until it is removed.
void BuriedManager::buryNewItem(int itemId, int stack, int xPos, int yPos) {
    allBuriedItems.emplace_back(itemId, stack, xPos, yPos);
}

void BuriedManager::remove(const BuriedItem& record) {
    auto it = std::find(allBuriedItems.begin(), allBuriedItems.end(), record);
    if (it != allBuriedItems.end()) allBuriedItems.erase(it);
}

// Gives -1 when the named table does not exist, which the caller treats as no find.
int BuriedManager::drawVeryCommon() {
    InventoryItemLootTable* table = LootTables::table(veryCommonDropsTable);
    return table ? table->getRandomDropFromTable() : -1;
}

int BuriedManager::drawShell() {
    InventoryItemLootTable* table = LootTables::table(shellDropsTable);
    return table ? table->getRandomDropFromTable() : -1;
}

// An empty result means that a routine will place the find, or that nothing was found. The upper
// bound of a draw is excluded, so a barrel comes up 5 times in 11 (45%), a bin in 6 of 65 of the
// rest (5% overall), amber in 1 of 50 after that (1%). Of the remaining 48%, two thirds draw from
// randomDrops and one third from the very common table.
std::optional<BuriedItem> BuriedManager::createARandomItemWhenNotFound(int xPos, int yPos, ConnectionId con) {
    if (auto* s = sharer()) s->RpcDigUpBuriedItemNoise(xPos, yPos);
    const auto* clock = RealWorldTimeLight::time;
    if (clock && clock->offIsland.get()) {
        startRoutine(placeTreasureChestNextFrame(xPos, yPos, con), "placeTreasureChestNextFrame");
        return std::nullopt;
    }
    // One draw a test, in this order, so every host that draws alike finds alike.
    if (Random::range(0, 11) < 5) {
        startRoutine(placeBarrelNextFrame(xPos, yPos, con), "placeBarrelNextFrame");
        return std::nullopt;
    }
    if (Random::range(0, 65) < 6) {
        startRoutine(placeWheelieBinNextFrame(xPos, yPos, con), "placeWheelieBinNextFrame");
        return std::nullopt;
    }
    if (Random::range(0, 50) == 2) {
        startRoutine(placeAmberNextFrame(xPos, yPos, con), "placeAmberNextFrame");
        return std::nullopt;
    }
    int itemId = -1;
    int amount = 1;
    if (Random::range(0, 3) < 2) {
        itemId = randomDrops.getRandomDropFromTable();
    } else {
        itemId = drawVeryCommon();
        // One to three pieces. The amount is drawn even when the table gave nothing, so the number
        // of draws here does not depend on it.
        amount = Random::range(1, 4);
    }
    // An empty table gives nothing to hold; the mound still goes.
    if (itemId < 0) return std::nullopt;
    return BuriedItem(itemId, amount, xPos, yPos);
}

Routine BuriedManager::placeBarrelNextFrame(int xPos, int yPos, ConnectionId con) {
    // The wait is essential: digUpMound empties the tile right after the find is drawn, and a
    // barrel placed in the same frame would be wiped out with the mound.
    co_await nextFrame();
    const int id = ObjectTables::objectId(oldBarrel);
    if (auto* s = sharer(); s && id >= 0) s->RpcUpdateOnTileObject(id, xPos, yPos);
    giveDigUpMilestone(con, -1);
}

Routine BuriedManager::placeWheelieBinNextFrame(int xPos, int yPos, ConnectionId con) {
    co_await nextFrame();
    const int id = ObjectTables::objectId(wheelieBin);
    if (auto* s = sharer(); s && id >= 0) s->RpcUpdateOnTileObject(id, xPos, yPos);
    giveDigUpMilestone(con, -1);
}

Routine BuriedManager::placeAmberNextFrame(int xPos, int yPos, ConnectionId con) {
    co_await nextFrame();
    auto* s = sharer();
    const Inventory* catalogue = Inventory::instance();
    // The carryable is preferred; the plain item is dropped only when no carryable is set. Neither
    // is written to the tile grid.
    if (s && amberChunk >= 0)
        s->spawnACarryable(amberChunk, tileCentre(xPos, yPos));
    else if (s && catalogue && catalogue->idOfKey(amberItem) >= 0)
        s->spawnAServerDrop(catalogue->idOfKey(amberItem), 1, tileCentre(xPos, yPos), nullptr, false, -1);
    giveDigUpMilestone(con, -1);
}

Routine BuriedManager::placeTreasureChestNextFrame(int xPos, int yPos, ConnectionId con) {
    co_await nextFrame();
    auto* s = sharer();
    if (s && !chestsToSpawnOnIsland.empty()) {
        const int pick = Random::range(0, static_cast<int>(chestsToSpawnOnIsland.size()));
        const int id = ObjectTables::objectId(chestsToSpawnOnIsland[static_cast<std::size_t>(pick)]);
        if (id >= 0) {
            s->RpcUpdateOnTileObject(id, xPos, yPos);
            // Sent after the object, because placing an object can write a status of its own over
            // one set earlier.
            s->RpcGiveOnTileStatus(0, xPos, yPos);
            // A chest with no row in kChestFills is still placed, but gets no contents from here.
            for (const ChestFill& fill : kChestFills)
                if (fill.objectId == id && ContainerManager::manage)
                    ContainerManager::manage->generateUndergroundChest(xPos, yPos,
                                                                       ContainerManager::manage->*fill.table, true);
        }
    }
    giveDigUpMilestone(con, -1);
}

bool BuriedManager::checkIfShouldTurnIntoBuriedItem(int xPos, int yPos) const {
    const WorldManager* w = grids();
    const Inventory* catalogue = Inventory::instance();
    if (!w || !WorldManager::isPositionOnMap(xPos, yPos)) return false;
    const int id = w->onTileMap(xPos, yPos);
    if (id > 0 && catalogue) {
        // An object that drops itself back as an item (a placed thing picked up) never leaves a mound.
        if (const InventoryItemLootTable* drops = LootTables::dropsOf(id))
            for (int itemId : drops->itemsInLootTable) {
                const InventoryItem* item = catalogue->isRealItem(itemId) ? catalogue->item(itemId) : nullptr;
                if (item && !item->placeable.empty() && ObjectTables::objectId(item->placeable) == id) return false;
            }
    }
    // One value in 45, a chance of about 2%. Objects turned away above use up no draw.
    return Random::range(0, 45) == 25;
}

void BuriedManager::CheckAllBuriedItemsToGrowGiantTree() {
    WorldManager* w = grids();
    NetworkMapSharer* s = sharer();
    const Inventory* catalogue = Inventory::instance();
    if (!w || !s || !catalogue || !edits::actsAsHost()) return;
    const int fertiliserId = catalogue->idOfKey(fertiliser);
    if (fertiliserId < 0) return;
    // The two lists pair by index; surplus entries in the longer one are ignored.
    const std::size_t pairs = std::min(objectsToGiantGrow.size(), objectsToGiantGrowInto.size());
    // Collected first and removed afterwards, since erasing from allBuriedItems during the loop
    // over it would invalidate the iteration.
    std::vector<BuriedItem> used;
    for (const BuriedItem& record : allBuriedItems) {
        if (record.itemId != fertiliserId) continue;
        bool grew = false;
        // Five by five tiles around the record: one at (10, 10) reaches from (8, 8) to (12, 12).
        // Every matching plant in reach grows, yet only one fertiliser is spent.
        for (int dy = -2; dy <= 2; ++dy)
            for (int dx = -2; dx <= 2; ++dx) {
                const int x = record.xPos + dx, y = record.yPos + dy;
                if (!WorldManager::isPositionOnMap(x, y)) continue;
                for (std::size_t k = 0; k < pairs; ++k) {
                    const int from = ObjectTables::objectId(objectsToGiantGrow[k]);
                    const int into = ObjectTables::objectId(objectsToGiantGrowInto[k]);
                    if (from < 0 || into < 0 || w->onTileMap(x, y) != from) continue;
                    grew = true;
                    // The no-drop change skips the host's death step, so the replaced plant leaves
                    // no drops.
                    s->RpChangeOnTileObjectNoDrop(into, x, y);
                }
            }
        if (grew) used.push_back(record);
    }
    for (const BuriedItem& record : used) {
        if (std::find(allBuriedItems.begin(), allBuriedItems.end(), record) == allBuriedItems.end()) continue;
        // Only a mound is cleared. Whatever else stands there by now, even a giant plant just
        // grown on this tile, must stay.
        if (w->onTileMap(record.xPos, record.yPos) == edits::kBuriedMound)
            s->RpcUpdateOnTileObject(-1, record.xPos, record.yPos);
        remove(record);
    }
}

// --- BuriedSave

void BuriedSave::saveBuriedItems() {
    if (BuriedManager::manage) buriedByPlayer = BuriedManager::manage->allBuriedItems;
}

// Adds to the manager's list without clearing it. With no catalogue the item id goes unchecked,
// but tile and stack are still tested.
void BuriedSave::loadBuriedItems() const {
    BuriedManager* manager = BuriedManager::manage;
    const Inventory* catalogue = Inventory::instance();
    if (!manager) return;
    for (const BuriedItem& record : buriedByPlayer) {
        // A record that names no item or no tile of the map would drop nothing or index off the map.
        if (!WorldManager::isPositionOnMap(record.xPos, record.yPos) || record.stackedAmount < 1 ||
            (catalogue && !catalogue->isRealItem(record.itemId))) {
            log::warn("buried: skipping a saved record of item {} at ({}, {})", record.itemId, record.xPos,
                      record.yPos);
            continue;
        }
        manager->allBuriedItems.push_back(record);
    }
}

// The callbacks capture nothing and reach the manager through its static pointer, so they act on
// whichever instance is registered when a save or load runs.
void BuriedSave::registerRecord() {
    SaveRecordRegistry::add<BuriedSave>(
        "buried", SaveFile::Player, SaveScope::Host, LoadMoment::WithWorld,
        [](BuriedSave& record) { record.saveBuriedItems(); },
        [](const BuriedSave& record) { record.loadBuriedItems(); });
}

} // namespace fm
