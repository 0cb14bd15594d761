/*
 * Lays out and maintains the cell grids of one house, taking the floor's extent from whichever
 * house stands on the record's island tile at the moment of the call. The extent is not stored in
 * the record, so the tile must already hold the house when the grids are laid out, and a caller
 * that enlarges the floor has to pass in the old extent itself.
 */
#include "town/houses/HouseDetails.h"

#include "world/grid/WorldManager.h"

#include "world/objects/TileObjectSettings.h"
#include <algorithm>

namespace fm {
namespace {

// Null covers three cases alike: no world, a tile off the map, and an object there that is not a
// house.
const TileObjectSettings* houseRulesAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return nullptr;
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(x, y));
    return rules && rules->hasHouseDisplay ? rules : nullptr;
}

} // namespace

HouseDetails::HouseDetails(int x, int y) : xPos(x), yPos(y) {
    checkIfIsPlayerHouse();
    createNewHouseMap();
}

ivec2 HouseDetails::floorArea(int xSize, int ySize, int rotation) {
    const int along = std::clamp(xSize, 0, size), across = std::clamp(ySize, 0, size);
    // A 7 x 5 interior is 7 x 5 at rotation 1 or 3 and 5 x 7 at rotation 2 or 4.
    return rotation == 2 || rotation == 4 ? ivec2(across, along) : ivec2(along, across);
}

ivec2 HouseDetails::currentFloor() const {
    const TileObjectSettings* rules = houseRulesAt(xPos, yPos);
    if (!rules) return {0, 0};
    return floorArea(rules->houseDisplay.xSize, rules->houseDisplay.ySize,
                     WorldManager::instance()->rotationMap(xPos, yPos));
}

void HouseDetails::checkIfIsPlayerHouse() {
    if (const TileObjectSettings* rules = houseRulesAt(xPos, yPos); rules && rules->houseDisplay.isPlayerHouse)
        isThePlayersHouse = true;
}

void HouseDetails::createNewHouseMap() {
    wall = defaultWall;
    floor = defaultFloor;
    // With no house on the tile only the coverings are reset; the cells keep what they held.
    if (!houseRulesAt(xPos, yPos)) return;
    const ivec2 area = currentFloor();
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            houseMapOnTile(x, y) = onFloor(area, x, y) ? empty : beyondFloor;
            houseMapOnTileStatus(x, y) = -1;
        }
}

void HouseDetails::upgradeHouseSize(ivec2 oldFloor) {
    const ivec2 area = currentFloor();
    if (area.x == 0 || area.y == 0) return;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            std::int32_t& cell = houseMapOnTile(x, y);
            if (!onFloor(area, x, y))
                cell = beyondFloor;
            else if (cell == beyondFloor && !onFloor(oldFloor, x, y))
                cell = empty;
        }
}

void HouseDetails::clearFurnitureStatus() {
    const WorldManager* world = WorldManager::instance();
    if (!world) return;
    for (int y = 0; y < size; ++y)
        for (int x = 0; x < size; ++x) {
            const TileObjectSettings* rules = world->settingsOf(houseMapOnTile(x, y));
            if (houseMapOnTile(x, y) >= 0 && rules && rules->hasFurniture) houseMapOnTileStatus(x, y) = 0;
        }
}

} // namespace fm
