// What the host's tile calls do on each peer. These join with the tile edits themselves.
#include "world/grid/WorldManager.h"

#include "engine/core/Fault.h"
#include "world/objects/TileObjectView.h"

namespace fm {

void WorldManager::placeOnTop(int newTileId, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("redraw a house interior with a placing effect");
}
void WorldManager::npcOpenGate(int xPos, int yPos, std::uint32_t npcNetId) {
    notBuiltYet("open a gate briefly for a resident");
}
void WorldManager::digUpBuriedItemNoise(int xPos, int yPos) { notBuiltYet("play the dig-up sound at a tile"); }
void WorldManager::placeBridgeTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotation, int length) {
    notBuiltYet("place a bridge of a length");
}
void WorldManager::takeRotationForTile(int xPos, int yPos, int rotation) {
    rotationMap(xPos, yPos) = rotation;
    unlockClientTile(xPos, yPos);
    // A shown object stands again at its tile, turned the host's way; with none shown, the chunk
    // views take the rotation when they next show the tile.
    if (TileObjectView* view = findTileObjectInUse(xPos, yPos))
        view->setXAndY(xPos, yPos);
    else
        refreshTileObjectsOnChunksInUse(xPos, yPos);
}
void WorldManager::pickUpContainerObject(int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("take a container object off its tile");
}
void WorldManager::placeItemOnToTileObject(int give, int xPos, int yPos) {
    notBuiltYet("set an item into a tile object");
}
void WorldManager::useInstagrow(int xPos, int yPos) { notBuiltYet("play the instant-growth effect at a tile"); }
void WorldManager::changeTileObjectToColourVariant(int newItemId, int colourId, int xPos, int yPos, int houseX,
                                                   int houseY) {
    notBuiltYet("give an object a colour variant");
}

} // namespace fm
