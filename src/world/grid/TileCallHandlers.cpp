// What the host's tile calls do on each peer. These join with the tile edits themselves.
#include "world/grid/WorldManager.h"

#include "engine/core/Fault.h"
#include "interaction/CharInteract.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/edits/TileEdits.h"
#include "world/objects/TileObjectSettings.h"

namespace fm {

void WorldManager::placeOnTop(int newTileId, int xPos, int yPos, int houseX, int houseY) {
    notBuiltYet("redraw a house interior with a placing effect");
}
void WorldManager::npcOpenGate(int xPos, int yPos, std::uint32_t npcNetId) {
    notBuiltYet("open a gate briefly for a resident");
}
void WorldManager::digUpBuriedItemNoise(int xPos, int yPos) {
    // The find comes out of the ground: a thud of earth and a puff of it, heard by everyone near.
    const vec3 at(2.0f * xPos, static_cast<float>(heightMap(xPos, yPos)), 2.0f * yPos);
    if (auto* sounds = SoundManager::Instance; sounds && sounds->sounds.digUpBurriedItem)
        sounds->playASoundAtPoint(sounds->sounds.digUpBurriedItem.get(), at);
    if (auto* particles = ParticleManager::manage;
        particles && edits::kGroundDust < static_cast<int>(particles->allParts.size()))
        particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(edits::kGroundDust)], at, 40);
}
void WorldManager::pickUpContainerObject(int xPos, int yPos, int houseX, int houseY) {
    if (houseX != -1 || houseY != -1) {
        notBuiltYet("take a container object off a house interior's tile");
        return;
    }
    if (!isPositionOnMap(xPos, yPos)) return;
    // The container travels on a trolley: it leaves without dying, dropping or counting for beauty.
    const int id = onTileMap(xPos, yPos);
    if (const TileObjectSettings* rules = settingsOf(id); rules && rules->isMultiTileObject) {
        const int rotation = rotationMap(xPos, yPos);
        const Footprint f = rules->placedFootprint(xPos, yPos, rotation);
        if (isPositionOnMap(xPos + f.xExtent - 1, yPos + f.yExtent - 1)) {
            rules->removeMultiTiledObject(xPos, yPos, rotation);
            for (int dy = 0; dy < f.yExtent; ++dy)
                for (int dx = 0; dx < f.xExtent; ++dx) addToChunksToRefreshList(xPos + dx, yPos + dy);
        }
    } else if (id >= 0) {
        onTileMap(xPos, yPos) = -1;
    }
    onTileStatusMap(xPos, yPos) = 0;
    placeFenceInChunk(xPos, yPos);
    addToChunksToRefreshList(xPos, yPos);
    // Marked changed, so a save or a joiner never sees the chest back at a place it left.
    onTileChunkHasChanged(xPos, yPos);
    unlockClientTile(xPos, yPos);
    if (auto* interact = CharInteract::local()) interact->ScheduleForRefreshSelection = true;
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
