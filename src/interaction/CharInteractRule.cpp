// The one rule of which tiles the held item may work. The local player asks it for its selection and
// before charging wear; the host asks it again, for the player as the host knows it, before it applies
// any tile request. It reads only what every peer knows: the held item and the player's height.
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <algorithm>

namespace fm {

namespace {

bool listed(const std::vector<int>& list, int value) {
    return std::find(list.begin(), list.end(), value) != list.end();
}

/// The object on a tile matches one of the materials the item breaks.
bool breaksMaterial(const InventoryItem& item, const TileObjectSettings& rules) {
    return (rules.isStone && item.damageStone) || (rules.isHardStone && item.damageHardStone) ||
           (rules.isWood && item.damageWood) || (rules.isHardWood && item.damageHardWood) ||
           (rules.isMetal && item.damageMetal) || (rules.isSmallPlant && item.damageSmallPlants);
}

bool worksGround(const InventoryItem& item, const TileTypes& g) {
    return (item.canDamagePath && g.isPath) || (item.grassGrowable && g.isGrassGrowable) ||
           (item.canDamageDirt && g.isDirt) || (item.canDamageStone && g.isStone) ||
           (item.canDamageTilledDirt && g.isTilledDirt) || (item.canDamageWetTilledDirt && g.isWetTilledDirt) ||
           (item.canDamageFertilizedSoil && g.isFertilizedDirt) ||
           (item.canDamageWetFertilizedSoil && g.isWetFertilizedDirt);
}

} // namespace

int CharInteract::placeableIdOf(const InventoryItem& item) {
    if (item.placeable.empty()) return -1;
    return ObjectTables::objectId(item.placeable);
}

bool CharInteract::CheckIfCanDamage(ivec2 tile) const {
    const auto* world = WorldManager::instance();
    const int x = tile.x, y = tile.y;
    // Requests carry tiles chosen by a peer: a tile off the map is never workable.
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    const InventoryItem* item = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    const float h = static_cast<float>(world->heightMap(x, y));
    const float playerY = object().position().y;
    if (item && !item->anyHeight && (playerY > h + 1.5f || playerY < h - 1.5f)) return false;
    if (!item) return false;
    if (item->placeOnWaterOnly && !world->waterMap(x, y)) return false;
    const int onTile = world->onTileMap(x, y);
    const TileObjectSettings* rules = world->settingsOf(onTile);
    const bool emptyish = onTile == -1 || onTile == edits::kBuriedMound || (rules && rules->isGrass);
    if (placeableIdOf(*item) >= 0 && emptyish)
        return item->canBePlacedOntoTileType.empty() || listed(item->canBePlacedOntoTileType, world->tileTypeMap(x, y));
    if (!item->ignoreOnTileObject) {
        if (onTile >= 0 && onTile != edits::kBuriedMound) {
            if (!rules) return false;
            if (item->placeableTileType >= 0 && rules->isGrass) {
                const int result = item->getResultingPlaceableTileType(world->tileTypeMap(x, y));
                if (world->validGroundId(result)) {
                    const TileTypes& made = world->tileTypes[static_cast<std::size_t>(result)];
                    if (made.isPath || made.isTilledDirt || made.isFertilizedDirt || made.isWetFertilizedDirt ||
                        made.isWetTilledDirt)
                        return true;
                }
            }
            return breaksMaterial(*item, *rules);
        }
        if (onTile <= -2) return false;
    }
    const int ground = world->tileTypeMap(x, y);
    if (!world->validGroundId(ground)) return false;
    return worksGround(*item, world->tileTypes[static_cast<std::size_t>(ground)]);
}

bool CharInteract::checkIfPlaceableOnSelectedTileObject() const {
    const auto* world = WorldManager::instance();
    const InventoryItem* item = myEquip ? myEquip->itemCurrentlyHolding : nullptr;
    if (!world || !item || item->canBePlacedOnToTileObject.empty()) return false;
    if (!WorldManager::isPositionOnMap(selectedTile.x, selectedTile.y)) return false;
    if (world->onTileStatusMap(selectedTile.x, selectedTile.y) >= 1) return false;
    const int onTile = world->onTileMap(selectedTile.x, selectedTile.y);
    for (const std::string& key : item->canBePlacedOnToTileObject)
        if (onTile >= 0 && ObjectTables::objectId(key) == onTile) return true;
    return false;
}

bool CharInteract::CheckClientLocked() const {
    const auto* world = WorldManager::instance();
    return world && !world->checkTileClientLock(selectedTile.x, selectedTile.y);
}

} // namespace fm
