/*
 * Keeps the list of house interiors and the list of house exteriors, both looked up by the house's
 * island tile, and finds the display that shows a given house. Interiors and exteriors are created
 * on first request, while the lookups ending in "IfExists" or "IfItExists" only search. Moving a
 * house is the largest job: its furniture is turned with it, then chests and items on top of
 * furniture follow, using the list of moved pieces that the turn produced. The record takes its
 * new tile last, since the earlier steps still work from the old one.
 */
#include "town/houses/HouseManager.h"

#include "engine/net/Network.h"
#include "engine/scene/Registry.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "town/houses/DisplayPlayerHouseTiles.h"
#include "town/houses/HouseSave.h"
#include "world/grid/ItemOnTopManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>

namespace fm {

HouseManager* HouseManager::manage = nullptr;

void HouseManager::onCreate() {
    manage = this;
    HouseListSave::registerRecord();
}

// Clears the shared pointer only if it still points here, so a manager created later keeps its
// place.
void HouseManager::onDestroy() {
    if (manage == this) manage = nullptr;
}

// Never fails: an unknown tile gets a new record, laid out from whatever house stands there now.
// Records are held by shared pointer, so the returned reference stays valid as the list grows.
HouseDetails& HouseManager::getHouseInfo(int x, int y) {
    if (HouseDetails* found = getHouseInfoIfExists(x, y)) return *found;
    allHouses.push_back(std::make_shared<HouseDetails>(x, y));
    return *allHouses.back();
}

HouseDetails* HouseManager::getHouseInfoIfExists(int x, int y) {
    for (const auto& house : allHouses)
        if (house->xPos == x && house->yPos == y) return house.get();
    return nullptr;
}

// Creates the record even where no house stands, and then the name keeps its default. Unlike
// getHouseExterior, it asks the host for nothing.
HouseExterior& HouseManager::getHouseInfoForClientExterior(int x, int y) {
    if (HouseExterior* found = getHouseExteriorIfItExists(x, y)) return *found;
    HouseExterior& made = allExteriors.emplace_back();
    made.xPos = x;
    made.yPos = y;
    // A new house is named for its owner, or as the guest house it is.
    const Inventory* pockets = Inventory::instance();
    if (checkIfHouseIsPlayersHouse(x, y) && pockets && !pockets->playerName.empty())
        made.houseName = pockets->playerName + "'s House";
    else if (isHouseAt(x, y))
        made.houseName = checkIfHouseIsPlayersHouse(x, y) ? "House" : "Guest House";
    return made;
}

HouseExterior& HouseManager::getHouseExterior(int x, int y) {
    // Must be read before the next call, which creates the record. It also limits a guest to one
    // request per house, as later calls find the record present.
    const bool missing = getHouseExteriorIfItExists(x, y) == nullptr;
    HouseExterior& record = getHouseInfoForClientExterior(x, y);
    // A guest learns the look of a house it has never seen from the host.
    if (missing && !Network::isHost())
        if (CharInteract* local = CharInteract::local(); local && local->myMove)
            local->myMove->CmdRequestHouseExterior(x, y);
    return record;
}

HouseExterior* HouseManager::getHouseExteriorIfItExists(int x, int y) {
    for (HouseExterior& exterior : allExteriors)
        if (exterior.xPos == x && exterior.yPos == y) return &exterior;
    return nullptr;
}

HouseExterior* HouseManager::getPlayerHouseExterior() {
    for (HouseExterior& exterior : allExteriors)
        if (exterior.playerHouse) return &exterior;
    return nullptr;
}

bool HouseManager::isHouseAt(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    const TileObjectSettings* rules = world->settingsOf(world->onTileMap(x, y));
    return rules && rules->hasHouseDisplay;
}

bool HouseManager::checkIfHouseIsPlayersHouse(int x, int y) {
    if (!isHouseAt(x, y)) return false;
    const WorldManager* world = WorldManager::instance();
    // isHouseAt has already established the world, the map position and the rules, so they are not
    // tested again.
    return world->settingsOf(world->onTileMap(x, y))->houseDisplay.isPlayerHouse;
}

ivec2 HouseManager::getPlayersHousePos() const {
    for (const auto& house : allHouses)
        if (house->isThePlayersHouse) return {house->xPos, house->yPos};
    return {-1, -1};
}

DisplayPlayerHouseTiles* HouseManager::findHousesOnDisplay(int x, int y) const {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return nullptr;
    const int id = world->onTileMap(x, y);
    // A view given back to its pool keeps its last tile until it is taken again: the one shown wins.
    DisplayPlayerHouseTiles* pooled = nullptr;
    // The id must match as well as the tile, so a view left over from an earlier stage of the
    // house is passed over.
    for (const Ref<DisplayPlayerHouseTiles>& display : housesOnDisplay)
        if (display && display->housePosX == x && display->housePosY == y && display->getCurrentHouseId() == id) {
            if (display->object().activeInHierarchy()) return display.get();
            if (!pooled) pooled = display.get();
        }
    return pooled;
}

void HouseManager::updateAllHouseFurniturePos() {
    for (const Ref<DisplayPlayerHouseTiles>& display : housesOnDisplay)
        if (display) display->refreshHouseTiles(false);
}

void HouseManager::clearAllFurnitureStatus() {
    for (const auto& house : allHouses) house->clearFurnitureStatus();
}

namespace {

/// One quarter turn of a cell on a floor `extent` wide and long, the way a house's yaw turns it.
ivec2 quarterTurn(ivec2 cell, ivec2 extent) { return {cell.y, extent.x - 1 - cell.x}; }

// The rotation is the one after the turn; `from` and `to` are the origin cells before and after
// it, which lets chests and items on top follow their furniture.
struct PlacedPiece {
    int id, rotation, status;
    ivec2 from, to;
};

/// The interior's floor before the move: read from whichever tile holds the house now.
ivec2 floorBeforeMove(int x, int y, int newX, int newY, int oldRotation) {
    // Trying both tiles makes the result the same whether or not the island map has been changed
    // yet. The old rotation is passed in because the map may already hold the new one.
    const WorldManager* world = WorldManager::instance();
    for (ivec2 tile : {ivec2(x, y), ivec2(newX, newY)}) {
        if (!HouseManager::isHouseAt(tile.x, tile.y)) continue;
        const auto& display = world->settingsOf(world->onTileMap(tile.x, tile.y))->houseDisplay;
        return HouseDetails::floorArea(display.xSize, display.ySize, oldRotation);
    }
    return {0, 0};
}

/// Turns the house's cells by `turns` quarter turns, each piece of furniture whole: the new origin is the
/// lowest corner of its turned footprint, its rotation goes round with the house.
std::vector<PlacedPiece> turnCells(HouseDetails& house, ivec2 extent, int turns) {
    const WorldManager& world = *WorldManager::instance();
    std::vector<PlacedPiece> pieces;
    for (int y = 0; y < extent.y; ++y)
        for (int x = 0; x < extent.x; ++x) {
            const int id = house.houseMapOnTile(x, y);
            // Negative codes are empty or covered cells, so each piece is collected once, from its
            // origin.
            const TileObjectSettings* rules = id >= 0 ? world.settingsOf(id) : nullptr;
            if (!rules) continue;
            const int rotation = house.houseMapRotation(x, y);
            const Footprint f = rules->footprint(rotation);
            ivec2 lo(x, y), hi(x + f.xExtent - 1, y + f.yExtent - 1), size = extent;
            // Opposite corners are turned together and sorted again, as a turn swaps which one is
            // lowest. A 2 x 1 piece at (1, 0) on a 7 x 5 floor spans (1, 0) to (2, 0); one turn
            // gives (0, 5) and (0, 4), so its origin becomes (0, 4).
            for (int t = 0; t < turns; ++t) {
                const ivec2 a = quarterTurn(lo, size), b = quarterTurn(hi, size);
                lo = glm::min(a, b);
                hi = glm::max(a, b);
                size = {size.y, size.x};
            }
            // Rotations run from 1 to 4 and wrap: 4 with one turn gives (3 + 1) % 4 + 1 = 1. Any
            // other value is kept as it is.
            const int turned = rotation >= 1 && rotation <= 4 ? (rotation - 1 + turns) % 4 + 1 : rotation;
            pieces.push_back({id, turned, house.houseMapOnTileStatus(x, y), {x, y}, lo});
        }
    const ivec2 area = turns % 2 ? ivec2(extent.y, extent.x) : extent;
    // The grid is wiped only after every piece has been read, since turned footprints may land on
    // cells other pieces used to hold.
    for (int y = 0; y < HouseDetails::size; ++y)
        for (int x = 0; x < HouseDetails::size; ++x) {
            house.houseMapOnTile(x, y) =
                HouseDetails::onFloor(area, x, y) ? HouseDetails::empty : HouseDetails::beyondFloor;
            house.houseMapRotation(x, y) = 0;
            house.houseMapOnTileStatus(x, y) = -1;
        }
    for (const PlacedPiece& piece : pieces) {
        const Footprint f = world.settingsOf(piece.id)->footprint(piece.rotation);
        for (int dy = 0; dy < f.yExtent; ++dy)
            for (int dx = 0; dx < f.xExtent; ++dx)
                if (house.isCell(piece.to.x + dx, piece.to.y + dy))
                    house.houseMapOnTile(piece.to.x + dx, piece.to.y + dy) =
                        dx == 0 && dy == 0 ? piece.id : TileObjectSettings::coverCode(dx, dy);
        house.houseMapRotation(piece.to.x, piece.to.y) = piece.rotation;
        house.houseMapOnTileStatus(piece.to.x, piece.to.y) = piece.status;
    }
    return pieces;
}

} // namespace

void HouseManager::moveHousePos(int x, int y, int newX, int newY, int oldRotation, int newRotation) {
    HouseDetails& house = getHouseInfo(x, y);
    const bool turnable = oldRotation >= 1 && oldRotation <= 4 && newRotation >= 1 && newRotation <= 4;
    // The second + 4 and % 4 keep the count in 0 to 3 when the rotation drops: from 4 to 1, -3 % 4
    // is -3 and becomes 1. A rotation outside 1 to 4 means no turn.
    const int turns = turnable ? ((newRotation - oldRotation) % 4 + 4) % 4 : 0;
    const ivec2 extent = floorBeforeMove(x, y, newX, newY, oldRotation);
    std::vector<PlacedPiece> pieces;
    if (turns > 0 && extent.x > 0 && extent.y > 0) pieces = turnCells(house, extent, turns);

    const WorldManager* world = WorldManager::instance();
    if (ContainerManager* chests = ContainerManager::manage; chests && Network::isHost()) {
        // Chests go to the new house tile, then to their turned cells through a cell no floor has, so
        // two chests trading places never meet.
        constexpr int kAside = 1000;
        for (int cy = 0; cy < HouseDetails::size; ++cy)
            for (int cx = 0; cx < HouseDetails::size; ++cx) {
                const TileObjectSettings* rules = world->settingsOf(house.houseMapOnTile(cx, cy));
                // An empty list means no piece was turned, so chests keep their cells and change
                // only their house tile. Otherwise the loops below handle them.
                if (pieces.empty() && house.houseMapOnTile(cx, cy) >= 0 && rules && rules->hasChest)
                    chests->moveHousePosForChest(cx, cy, x, y, newX, newY);
            }
        for (const PlacedPiece& piece : pieces)
            if (world->settingsOf(piece.id)->hasChest) {
                chests->moveHousePosForChest(piece.from.x, piece.from.y, x, y, newX, newY);
                chests->moveChestInsideHousePositon(newX, newY, piece.from.x, piece.from.y, piece.from.x + kAside,
                                                    piece.from.y);
            }
        // A second pass, begun only once all chests are set aside: a chest from (3, 2) waits at
        // (1003, 2) until every old cell is free.
        for (const PlacedPiece& piece : pieces)
            if (world->settingsOf(piece.id)->hasChest)
                chests->moveChestInsideHousePositon(newX, newY, piece.from.x + kAside, piece.from.y, piece.to.x,
                                                    piece.to.y);
    }
    if (ItemOnTopManager* onTop = ItemOnTopManager::manage) {
        for (ItemOnTop& record : onTop->onTopItems) {
            if (record.houseX != x || record.houseY != y) continue;
            // Stopping at the first match matters: the record now holds its new cell, which may be
            // the old cell of a later piece and would be moved twice. Records are picked by the
            // old house tile, so this runs before moveItemsOnTopHouse.
            for (const PlacedPiece& piece : pieces)
                if (piece.from == ivec2(record.sittingOnX, record.sittingOnY)) {
                    record.sittingOnX = piece.to.x;
                    record.sittingOnY = piece.to.y;
                    break;
                }
        }
        onTop->moveItemsOnTopHouse(x, y, newX, newY);
    }
    // From here on the record is found under the new tile and no longer under the old one.
    house.xPos = newX;
    house.yPos = newY;
}

REGISTER_BEHAVIOUR(HouseManager)

} // namespace fm
