// The edits of a tile's status and rotation, and of objects that cover several tiles, as every peer
// applies them when the host's call arrives.
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/OnOffTile.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/TileObjectGrowthStages.h"
#include "world/objects/TileObjectView.h"

namespace fm {

namespace {
Routine unlockDelay(int xPos, int yPos) {
    co_await seconds(0.5f);
    if (auto* world = WorldManager::instance()) world->unlockClientTile(xPos, yPos);
}
} // namespace

void WorldManager::giveOnTileStatus(int give, int xPos, int yPos, int houseX, int houseY) {
    if (houseX != -1 || houseY != -1) return; // house interiors keep their own grids
    onTileStatusMap(xPos, yPos) = give;
    addToChunksToRefreshList(xPos, yPos);
    unlockClientTile(xPos, yPos);
    onTileChunkHasChanged(xPos, yPos);
}

void WorldManager::setRotation(int xPos, int yPos, int rotation) {
    rotationMap(xPos, yPos) = rotation;
    onTileChunkHasChanged(xPos, yPos);
    addToChunksToRefreshList(xPos, yPos);
}

void WorldManager::openCloseTile(int xPos, int yPos, int newOpenClose) {
    if (!edits::actsAsHost() && !clientHasRequestedChunk(xPos, yPos)) {
        unlockClientTile(xPos, yPos);
        return;
    }
    onTileStatusMap(xPos, yPos) = newOpenClose;
    onTileChunkHasChanged(xPos, yPos);
    if (TileObjectView* view = findTileObjectInUse(xPos, yPos))
        if (auto* onOff = view->object().get<OnOffTile>()) {
            onOff->setOnOff(xPos, yPos, true);
            // An object that opens and shows it otherwise too (a music box playing while open).
            if (auto* look = view->object().get<ShowObjectOnStatusChange>()) look->showGameObject(xPos, yPos);
        }
    addToChunksToRefreshList(xPos, yPos);
    // A gate swings for a moment before the next toggle may be asked.
    if (auto* sharer = NetworkMapSharer::Instance) sharer->startRoutine(unlockDelay(xPos, yPos), "unlockDelay");
}

void WorldManager::harvestObject(int newStatus, int xPos, int yPos, bool spawnDrop) {
    const int id = onTileMap(xPos, yPos);
    if (TileObjectView* view = findTileObjectInUse(xPos, yPos)) view->damage(true, true);
    // The picking falls at the plant's harvest spots; it is the host's to make, as every drop is.
    const TileObjectSettings* rules = settingsOf(id);
    if (spawnDrop && edits::actsAsHost() && rules && rules->growthStages > 0)
        TileObjectGrowthStages(*rules).harvest(xPos, yPos);
    if (newStatus == -1) {
        if (TileObjectView* view = findTileObjectInUse(xPos, yPos)) view->onDeath();
        onTileMap(xPos, yPos) = -1;
        placeFenceInChunk(xPos, yPos);
    }
    onTileStatusMap(xPos, yPos) = newStatus;
    addToChunksToRefreshList(xPos, yPos);
    unlockClientTile(xPos, yPos);
    onTileChunkHasChanged(xPos, yPos);
}

void WorldManager::placeMultiTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotation) {
    const TileObjectSettings* rules = settingsOf(multiTiledObjectId);
    if (!rules || !rules->isMultiTileObject || !rules->footprintOnMap(xPos, yPos, rotation)) return;
    rules->placeMultiTiledObject(xPos, yPos, rotation);
    onTileStatusMap(xPos, yPos) = rules->growthStages > 0 || rules->hasFurniture || rules->hasChest ? 0 : -1;
    unlockClientTile(xPos, yPos);
}

void WorldManager::placeBridgeTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotation, int length) {
    const TileObjectSettings* rules = settingsOf(multiTiledObjectId);
    // Only a bridge, of a length a bridge can have, whose whole span lies on the map.
    if (!rules || !rules->hasBridge || length < 3 || length > 15 || rotation < 1 || rotation > 4) {
        unlockClientTile(xPos, yPos);
        return;
    }
    const ivec2 origin = rules->placeBridgeTiledObject(xPos, yPos, rotation, length);
    if (SoundManager::Instance && SoundManager::Instance->sounds.placeItem)
        SoundManager::Instance->playASoundAtPoint(
            SoundManager::Instance->sounds.placeItem.get(),
            vec3(2.0f * xPos, static_cast<float>(heightMap(xPos, yPos)), 2.0f * yPos));
    if (edits::actsAsHost() && onTileMap(origin.x, origin.y) == multiTiledObjectId) {
        const Footprint f = rules->bridgeFootprint(rotationMap(origin.x, origin.y), length);
        for (int dx = 0; dx < f.xExtent; ++dx)
            for (int dy = 0; dy < f.yExtent; ++dy) findSpaceForDropAfterTileObjectChange(origin.x + dx, origin.y + dy);
    }
    unlockClientTile(xPos, yPos);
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

void WorldManager::removeMultiTiledObject(int multiTiledObjectId, int xPos, int yPos, int rotationRemove) {
    const TileObjectSettings* rules = settingsOf(multiTiledObjectId);
    const Footprint f = rules ? rules->placedFootprint(xPos, yPos, rotationRemove) : Footprint{};
    // Only the object that stands there is taken away, and only over tiles on the map.
    if (!rules || onTileMap(xPos, yPos) != multiTiledObjectId ||
        !isPositionOnMap(xPos + f.xExtent - 1, yPos + f.yExtent - 1)) {
        unlockClientTile(xPos, yPos);
        return;
    }
    if (TileObjectView* view = findTileObjectInUse(xPos, yPos)) view->onDeath();
    if (edits::actsAsHost()) edits::onDeathServer(multiTiledObjectId, xPos, yPos, onTileStatusMap(xPos, yPos));
    rules->removeMultiTiledObject(xPos, yPos, rotationRemove);
    onTileStatusMap(xPos, yPos) = -1;
    for (int dy = 0; dy < f.yExtent; ++dy)
        for (int dx = 0; dx < f.xExtent; ++dx) addToChunksToRefreshList(xPos + dx, yPos + dy);
    unlockClientTile(xPos, yPos);
}

} // namespace fm
