// What the host's tile calls do on each peer. These join with the tile edits themselves.
#include "world/grid/WorldManager.h"

#include "engine/core/Fault.h"

namespace fm {

void WorldManager::placeOnTop(int newTileId, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("redraw a house interior with a placing effect");
}
void WorldManager::npcOpenGate(int xPos, int yPos, std::uint32_t npcNetId) {
    notBuiltYet("open a gate briefly for a resident");
}
void WorldManager::digUpBuriedItemNoise(int xPos, int yPos) { notBuiltYet("play the dig-up sound at a tile"); }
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
