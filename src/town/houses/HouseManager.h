#pragma once
// HouseManager: the player houses and town buildings: their interiors, exteriors and upgrades, on every peer.
// Until this part of the game is built, its operations only say so.
#include "engine/math/Vec.h"
#include "multiplayer/records/MapRecords.h"
#include "multiplayer/records/TownRecords.h"
#include <vector>

namespace fm {

class CharInteract;

class HouseManager {
public:
    /// The house a player is in, as the host last heard from that player; false when outside.
    static bool houseOfPlayer(const CharInteract& player, int& houseX, int& houseY);
    /// A shown interior's furniture at house tile (x, y) shows its things again; `puffAt` is the place
    /// that changed (the placing puff and sound), -1 for none.
    static void showItemsOnTopInside(int x, int y, int houseX, int houseY, int puffAt);
    /// Where a place on the furniture at house tile (x, y) stands in the world.
    static vec3 placeOnTopInside(int x, int y, int houseX, int houseY, int place);
    /// Move a house's exterior record to its new tile.
    static void moveHouseExterior(int xPos, int yPos, int newXPos, int newYPos);
    /// Move a house's interior record to its new tile and turn it.
    static void moveHouseInterior(int xPos, int yPos, int newXPos, int newYPos, int oldRotation, int newRotation);
    /// Put a wall covering in a house.
    static void updateHouseWall(int itemId, int houseX, int houseY);
    /// Put a floor covering in a house.
    static void updateHouseFloor(int itemId, int houseX, int houseY);
    /// Copy a changed exterior onto the stored one at its tile.
    static void updateHouseExterior(const HouseExterior& exterior);
    /// Clear the shown house at a tile before it moves.
    static void clearHouseForMove(int xPos, int yPos);
    /// Take a house interior sent by the host.
    static void receiveHouse(int xPos, int yPos, const std::vector<int>& onTile, const std::vector<int>& onTileStatus,
                             const std::vector<int>& onTileRotation, int wall, int floor,
                             const std::vector<ItemOnTop>& onTopItems);
    /// Take a house exterior sent by the host.
    static void receiveExterior(const HouseExterior& exterior);
    /// Let the camera show off a building.
    static void showOffBuilding(int xPos, int yPos);
    /// Replace a house by its upgrade.
    static void upgradeHouse(int newHouseId, int houseXPos, int houseYPos);
    /// Replace an object inside a house.
    static void changeHouseOnTile(int newTileType, int xPos, int yPos, int rotation, int houseX, int houseY);
    /// Write a status into house tile (x, y) and let a shown interior show it: a seat taken or freed, a
    /// gift of a status, a machine given an item or emptied (-2).
    static void giveOnTileStatusInside(int status, int xPos, int yPos, int houseX, int houseY);
};

} // namespace fm
