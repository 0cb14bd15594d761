// What the drops of a tile object teach the one who picks them up.
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {
namespace {
constexpr int kFarming = 0, kForaging = 1, kMining = 2, kFishing = 3;

/// The item a harvest gives places this very object again (a sapling dug up whole).
bool harvestPlacesItself(const TileObjectSettings& rules) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(catalogue->idOfKey(rules.growth.harvestDrop)) : nullptr;
    return item && item->placeable == rules.key;
}

/// A runner grown from a crop: some crop spreads into this object.
bool sproutOfAFarmPlant(const TileObjectSettings& rules) {
    const WorldManager* world = WorldManager::instance();
    if (!world) return false;
    for (const TileObjectSettings& other : world->allObjectSettings)
        if (!other.inert && other.growthStages > 0 && other.growth.needsTilledSoil &&
            other.growth.steamsOutInto == rules.key)
            return true;
    return false;
}
} // namespace

bool TileObjectGrowthStages::isAPlantSproutFromAFarmPlant(int tileObjectId) {
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world ? world->settingsOf(tileObjectId) : nullptr;
    return rules && sproutOfAFarmPlant(*rules);
}

bool TileObjectSettings::dropPlacesItself() const {
    // Another item that happens to place the same object does not make it a placed thing.
    const Inventory* catalogue = Inventory::instance();
    if (!catalogue || death.dropsItemOnDeath.empty()) return false;
    const InventoryItem* drop = catalogue->item(catalogue->idOfKey(death.dropsItemOnDeath));
    return drop && drop->placeable == key;
}

int TileObjectSettings::getXpTallyType() const {
    if (growthStages > 0) {
        if (growth.needsTilledSoil || sproutOfAFarmPlant(*this)) return kFarming;
        if (growth.mustBeInWater) return kFishing;
        if (!growth.harvestDrop.empty() && !harvestPlacesItself(*this)) return kForaging;
    }
    if (canBePickedUp || dropPlacesItself()) return -1;
    if (isStone || isHardStone) return kMining;
    if (isWood || isHardWood) return kForaging;
    return -1;
}

} // namespace fm
