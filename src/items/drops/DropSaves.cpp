/*
 * Copies the world's saveable drops into plain records and turns such records back into drops
 * through NetworkMapSharer. saveDrops and loadDrops are the two directions; check stands between
 * reading a record and laying it down, because spawnDrop itself tests only the length of the
 * position.
 */
#include "items/drops/DropSaves.h"

#include "engine/assets/Json.h"
#include "engine/math/Maths.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "world/grid/WorldManager.h"

#include <cmath>
#include <fmt/format.h>

namespace fm {

void DropToSave::spawnDrop() const {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    // The three reads below index the position directly, so a list of another length is skipped
    // without a drop.
    if (!sharer || desiredPos.size() != 3) return;
    const vec3 at(static_cast<float>(desiredPos[0]), static_cast<float>(desiredPos[1]),
                  static_cast<float>(desiredPos[2]));
    // Houses keep no drop records of their own yet; a drop saved indoors comes back where it lay.
    sharer->spawnAServerDropToSave(itemId, stackId, at, nullptr, false, -1);
}

void DropSaves::saveDrops() {
    // Cleared before the world is looked up, so with no world the record ends empty instead of
    // keeping earlier drops.
    savedDrops.clear();
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    for (const DroppedItem* drop : world->getDropsToSave()) {
        DropToSave saved;
        saved.itemId = drop->myItemId.get();
        saved.stackId = drop->stackAmount.get();
        const vec3 p = drop->desiredPos.get();
        saved.desiredPos = {math::truncate(p.x), math::truncate(p.y), math::truncate(p.z)};
        saved.houseX = drop->insideHouse.x;
        saved.houseY = drop->insideHouse.y;
        savedDrops.push_back(saved);
    }
}

void DropSaves::check(const std::string& source) const {
    const Inventory* inventory = Inventory::instance();
    for (std::size_t i = 0; i < savedDrops.size(); ++i) {
        const DropToSave& d = savedDrops[i];
        const std::string entry = fmt::format("savedDrops[{}]", i);
        // Must come first: the id indexes allItems below, and -1 would turn into a huge index.
        if (!inventory || !inventory->isRealItem(d.itemId))
            throw DataError(source, 0, entry, fmt::format("unknown item {}", d.itemId));
        // A tool or fuel item's amount is what is left of it, and an emptied one lies there with none.
        const bool wears = inventory->allItems[static_cast<std::size_t>(d.itemId)].hasFuel ||
                           inventory->allItems[static_cast<std::size_t>(d.itemId)].isATool;
        // An amount of 0 passes for a tool but throws for a plain item; -1 throws for both.
        if (d.stackId < (wears ? 0 : 1)) throw DataError(source, 0, entry, fmt::format("an amount of {}", d.stackId));
        if (d.desiredPos.size() != 3) throw DataError(source, 0, entry, "a position without three values");
        // Both values must be -1; a pair such as -1, 5 goes on to the map test.
        const bool outdoors = d.houseX == -1 && d.houseY == -1;
        if (!outdoors && !WorldManager::isPositionOnMap(d.houseX, d.houseY))
            throw DataError(source, 0, entry, fmt::format("a house off the map at {}, {}", d.houseX, d.houseY));
    }
}

void DropSaves::loadDrops() const {
    for (const DropToSave& drop : savedDrops) drop.spawnDrop();
}

} // namespace fm
