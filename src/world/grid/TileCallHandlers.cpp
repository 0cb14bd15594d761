// What the host's tile calls do on each peer. These join with the tile edits themselves.
#include "world/grid/WorldManager.h"

#include "engine/core/Fault.h"

namespace fm {

void WorldManager::updateOnTileObject(int newTileType, int xPos, int yPos) {
    notBuiltYet("replace a tile's object and let the old one die");
}
void WorldManager::updateTileType(int newType, int xPos, int yPos) { notBuiltYet("set a tile's ground type"); }
void WorldManager::updateTileHeight(int tileHeightDif, int xPos, int yPos) { notBuiltYet("raise or sink a tile"); }
void WorldManager::depositItemIntoChanger(int itemDeposit, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("put an item into an item changer");
}
void WorldManager::placeOnTop(int newTileId, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("redraw a house interior with a placing effect");
}
void WorldManager::sitDown(int newSitPosition, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("set a seat's status as taken");
}
void WorldManager::getUp(int sitPosition, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("set a seat's status back");
}
void WorldManager::ejectItemFromChanger(int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("empty an item changer");
}
void WorldManager::openCloseTile(int xPos, int yPos, int newOpenClose) { notBuiltYet("open or close a gate or door"); }
void WorldManager::npcOpenGate(int xPos, int yPos, std::uint32_t npcNetId) {
    notBuiltYet("open a gate briefly for a resident");
}
void WorldManager::harvestObject(int newStatus, int xPos, int yPos, bool spawnDrop) {
    notBuiltYet("set a harvest stage and drop the harvest");
}
void WorldManager::digUpBuriedItemNoise(int xPos, int yPos) { notBuiltYet("play the dig-up sound at a tile"); }
void WorldManager::clearOnTileObjectNoDrop(int xPos, int yPos) { notBuiltYet("empty a tile without drops"); }
void WorldManager::changeOnTileObjectNoDrop(int newId, int xPos, int yPos) {
    notBuiltYet("swap a tile's object without drops");
}
void WorldManager::updateOnTileObjectForDesync(int currentTileObject, int currentTileStatus, int xPos, int yPos) {
    notBuiltYet("overwrite a tile's object and status to repair a client");
}
void WorldManager::placeMultiTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotation) {
    notBuiltYet("place a multi-tile object");
}
void WorldManager::placeBridgeTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotation, int length) {
    notBuiltYet("place a bridge of a length");
}
void WorldManager::setRotation(int xPos, int yPos, int rotation) { notBuiltYet("set a tile's rotation"); }
void WorldManager::takeRotationForTile(int xPos, int yPos, int rotation) {
    notBuiltYet("take a tile's rotation told by the host");
}
void WorldManager::pickUpContainerObject(int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("take a container object off its tile");
}
void WorldManager::removeMultiTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotationRemove) {
    notBuiltYet("remove a multi-tile object");
}
void WorldManager::placeItemOnToTileObject(int give, int xPos, int yPos) {
    notBuiltYet("set an item into a tile object");
}
void WorldManager::giveOnTileStatus(int give, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("set a tile object's status");
}
void WorldManager::useInstagrow(int xPos, int yPos) { notBuiltYet("play the instant-growth effect at a tile"); }
void WorldManager::fillWithWater(int xPos, int yPos) { notBuiltYet("fill a tile with water"); }
void WorldManager::changeTileObjectToColourVariant(int newItemId, int colourId, int xPos, int yPos, int houseX,
                                                   int houseY) {
    notBuiltYet("give an object a colour variant");
}

} // namespace fm
