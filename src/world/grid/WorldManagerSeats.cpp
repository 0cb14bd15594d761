// Seats taken and freed: the tile status of a piece of furniture is the sum of its taken seat points
// (1 the first, 2 the second). Every peer writes what the host tells it.
#include "engine/scene/Object.h"
#include "town/houses/HouseManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/FurnitureStatus.h"
#include "world/objects/TileObjectView.h"

#include <algorithm>

namespace fm {

// Only furniture keeps who sits on it; a seat status on anything else would be read as its stage or
// its contents.
bool WorldManager::holdsSeat(int xPos, int yPos) const {
    if (!isPositionOnMap(xPos, yPos)) return false;
    const TileObjectSettings* rules = settingsOf(onTileMap(xPos, yPos));
    return rules && rules->hasFurniture;
}

void WorldManager::sitDown(int newSitPosition, int xPos, int yPos, int houseX, int houseY) {
    if (houseX != -1 || houseY != -1)
        return HouseManager::giveOnTileStatusInside(newSitPosition, xPos, yPos, houseX, houseY);
    if (!holdsSeat(xPos, yPos)) return;
    onTileStatusMap(xPos, yPos) = std::clamp(newSitPosition, 0, 3);
    showSeatsTaken(xPos, yPos);
}

void WorldManager::getUp(int sitPosition, int xPos, int yPos, int houseX, int houseY) {
    if (houseX != -1 || houseY != -1)
        return HouseManager::giveOnTileStatusInside(sitPosition, xPos, yPos, houseX, houseY);
    if (!holdsSeat(xPos, yPos)) return;
    onTileStatusMap(xPos, yPos) = std::clamp(sitPosition, 0, 3);
    showSeatsTaken(xPos, yPos);
}

void WorldManager::showSeatsTaken(int xPos, int yPos) {
    if (TileObjectView* view = findTileObjectInUse(xPos, yPos))
        if (auto* furniture = view->object().get<FurnitureStatus>()) furniture->updateOnTileStatus(xPos, yPos);
}

} // namespace fm
