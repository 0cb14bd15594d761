// What may be written into a house: the host refuses anything else before it tells the peers, and each
// peer checks again before writing.
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "town/exterior/PlayerHouseExterior.h"
#include "town/houses/HouseManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

// Shared by the host's decision and by changeHouseOnTile on each peer. It only reads, and answers
// false for a missing world, an unknown or inert object, and a rotation outside 0 to 4.
bool HouseManager::canChangeInside(const HouseDetails& house, int id, int x, int y, int rotation) {
    if (!isHouseAt(house.xPos, house.yPos) || !house.isCell(x, y)) return false;
    const ivec2 floor = house.currentFloor();
    // isCell asks whether the cell lies in the stored grid, onFloor whether it lies on the floor
    // of the present stage. Even clearing a cell needs the second.
    if (!HouseDetails::onFloor(floor, x, y)) return false;
    if (id == HouseDetails::empty) return true;
    const WorldManager* world = WorldManager::instance();
    const TileObjectSettings* rules = world && id >= 0 ? world->settingsOf(id) : nullptr;
    if (!rules || rules->inert || rotation < 0 || rotation > 4) return false;
    // A new piece covers only empty floor; one put back on its own cell (a turn) may cover itself.
    const int here = house.houseMapOnTile(x, y);
    const Footprint f = rules->footprint(rotation);
    for (int dy = 0; dy < f.yExtent; ++dy)
        for (int dx = 0; dx < f.xExtent; ++dx) {
            if (!HouseDetails::onFloor(floor, x + dx, y + dy)) return false;
            const int code = house.houseMapOnTile(x + dx, y + dy);
            if (code == HouseDetails::empty || (dx == 0 && dy == 0 && code == id)) continue;
            // Lets a large piece be turned in place. With its origin at (3, 4), a cover code at
            // (4, 4) that leads back to (3, 4) counts as free, while one leading to a neighbour's
            // origin blocks. A different id on an occupied origin fails at the first cell, so that
            // piece has to be cleared before another goes there.
            if (here >= 0 && code < -1 &&
                world->findMultiTileObjectPos(x + dx, y + dy, &house.houseMapOnTile) == vec2(x, y))
                continue;
            return false;
        }
    return true;
}

bool HouseManager::exteriorInRange(const HouseExterior& e) {
    using X = PlayerHouseExterior;
    const std::pair<int, int> choices[] = {
        {e.houseBase, X::kBases},    {e.roof, X::kRoofs},       {e.windows, X::kWindows},
        {e.door, X::kDoors},         {e.fence, X::kFences},     {e.wallMat, X::kWallMats},
        {e.houseMat, X::kHouseMats}, {e.roofMat, X::kRoofMats}, {e.houseLevel, X::kLevels}};
    // Choices are indexes, so the count itself is already out of range: with 5 roofs, 0 to 4 pass
    // and 5 is refused. One bad value refuses the whole exterior.
    for (const auto& [choice, count] : choices)
        if (choice < 0 || choice >= count) return false;
    for (const std::string* colour : {&e.wallColor, &e.houseColor, &e.roofColor})
        if (colour->size() > kLongestColour) return false;
    return e.houseName.size() <= kLongestName;
}

bool HouseManager::hasInterior(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(x, y));
    // Two kinds of building count: those with a house display, and those whose settings name
    // something to load inside.
    return rules && (rules->hasHouseDisplay || rules->tileObjectLoadInside.any());
}

bool HouseManager::isCovering(int itemId, bool wallpaper) {
    const Inventory* catalogue = Inventory::instance();
    const InventoryItem* item = catalogue ? catalogue->item(itemId) : nullptr;
    if (!item || item->inert || !item->equipable) return false;
    return wallpaper ? item->equipable->wallpaper : item->equipable->flooring;
}

} // namespace fm
