#include "town/houses/HouseManager.h"

#include "engine/core/Fault.h"

namespace fm {

bool HouseManager::houseOfPlayer(const CharInteract& player, int& houseX, int& houseY) {
    notBuiltYet("tell the house a player is in, as the host last heard");
    houseX = houseY = -1;
    return false;
}
void HouseManager::showItemsOnTopInside(int x, int y, int houseX, int houseY, int puffAt) {
    notBuiltYet("show again the things on a piece of furniture in a shown house interior");
}
vec3 HouseManager::placeOnTopInside(int x, int y, int houseX, int houseY, int place) {
    notBuiltYet("tell where a place on furniture inside a house stands");
    return vec3(0);
}

void HouseManager::moveHouseExterior(int xPos, int yPos, int newXPos, int newYPos) {
    notBuiltYet("move a house's exterior record to its new tile");
}
void HouseManager::moveHouseInterior(int xPos, int yPos, int newXPos, int newYPos, int oldRotation, int newRotation) {
    notBuiltYet("move a house's interior record to its new tile and turn it");
}
void HouseManager::updateHouseWall(int itemId, int houseX, int houseY) {
    notBuiltYet("put a wall covering in a house");
}
void HouseManager::updateHouseFloor(int itemId, int houseX, int houseY) {
    notBuiltYet("put a floor covering in a house");
}
void HouseManager::updateHouseExterior(const HouseExterior& exterior) {
    notBuiltYet("copy a changed exterior onto the stored one at its tile");
}
void HouseManager::clearHouseForMove(int xPos, int yPos) {
    notBuiltYet("clear the shown house at a tile before it moves");
}
void HouseManager::receiveHouse(int xPos, int yPos, const std::vector<int>& onTile,
                                const std::vector<int>& onTileStatus, const std::vector<int>& onTileRotation, int wall,
                                int floor, const std::vector<ItemOnTop>& onTopItems) {
    notBuiltYet("take a house interior sent by the host");
}
void HouseManager::receiveExterior(const HouseExterior& exterior) {
    notBuiltYet("take a house exterior sent by the host");
}
void HouseManager::showOffBuilding(int xPos, int yPos) { notBuiltYet("let the camera show off a building"); }
void HouseManager::upgradeHouse(int newHouseId, int houseXPos, int houseYPos) {
    notBuiltYet("replace a house by its upgrade");
}
void HouseManager::changeHouseOnTile(int newTileType, int xPos, int yPos, int rotation, int houseX, int houseY) {
    notBuiltYet("replace an object inside a house");
}

void HouseManager::giveOnTileStatusInside(int status, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("write a status into a house interior's tile and show it");
}

} // namespace fm
