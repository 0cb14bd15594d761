// The basic tile edits as every peer applies them when the host's call arrives: the sound and dust, the
// grid write, the chunk's change flag, the refresh of the shown chunk and its neighbours, and the
// release of this peer's lock on the tile. The host sends only values it has checked or read from its
// own grids; the receiving calls range-check again before they get here.
#include "world/edits/TileEdits.h"

#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "interaction/CharInteract.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "town/TownManager.h"
#include "town/signs/SignManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>

namespace fm {

namespace {

void emit(int effect, vec3 at, int amount) {
    auto* particles = ParticleManager::manage;
    if (!particles || effect < 0 || effect >= static_cast<int>(particles->allParts.size())) return;
    particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(effect)], at, amount);
}

void play(const Ref<ASound>& sound, vec3 at) {
    if (auto* sounds = SoundManager::Instance; sounds && sound) sounds->playASoundAtPoint(sound.get(), at);
}

/// What one path tile adds to the town's looks.
constexpr float kPathBeauty = 0.1f;

GameSounds* sounds() { return SoundManager::Instance ? &SoundManager::Instance->sounds : nullptr; }

void scheduleLocalSelection() {
    if (auto* interact = CharInteract::local()) interact->ScheduleForRefreshSelection = true;
}

} // namespace

bool edits::actsAsHost() { return !Network::isActive() || Network::isHost(); }

TileObjectView* Chunk::viewAt(int dx, int dy) const {
    if (dx < 0 || dy < 0 || dx >= 10 || dy >= 10) return nullptr;
    return views_[static_cast<std::size_t>(dy * 10 + dx)].get();
}

TileObjectView* WorldManager::findTileObjectInUse(int x, int y) const {
    auto* loader = ChunkLoader::instance();
    if (!loader || !isPositionOnMap(x, y)) return nullptr;
    // A client shows nothing of a chunk it has not yet asked the host for; a buried item's mound is
    // never updated in place.
    if (!edits::actsAsHost() && !clientHasRequestedChunk(x, y)) return nullptr;
    if (onTileMap(x, y) == -1 || onTileMap(x, y) == edits::kBuriedMound) return nullptr;
    const int chunkX = x / chunkSize * chunkSize, chunkY = y / chunkSize * chunkSize;
    for (Chunk* chunk : loader->chunksInUse())
        if (chunk->object().activeSelf() && chunk->showingChunkX == chunkX && chunk->showingChunkY == chunkY)
            return chunk->viewAt(x - chunkX, y - chunkY);
    return nullptr;
}

void WorldManager::updateTileType(int newType, int xPos, int yPos) {
    if (newType == -1) newType = 0;
    // Host code calls this directly too: a tile off the map or a ground no row describes changes nothing.
    if (!isPositionOnMap(xPos, yPos) || !validGroundId(newType)) return;
    tileTypeChunkHasChanged(xPos, yPos);
    const vec3 at(2.0f * xPos, static_cast<float>(heightMap(xPos, yPos)), 2.0f * yPos);
    const int oldType = tileTypeMap(xPos, yPos);
    const TileTypes* old = validGroundId(oldType) ? &tileTypes[static_cast<std::size_t>(oldType)] : nullptr;
    const TileTypes& now = tileTypes[static_cast<std::size_t>(newType)];
    const bool mowing = old && newType == old->mowedVariation;
    // Paths count toward the town's looks: a path taken up takes its share away, a path laid adds it.
    if (old && old->isPath) TownManager::addTownBeauty(-kPathBeauty, TownManager::Path);
    if (now.isPath) TownManager::addTownBeauty(kPathBeauty, TownManager::Path);
    if (TileObjectView* view = findTileObjectInUse(xPos, yPos)) view->damage(false, false);
    if (!mowing) {
        if (auto* s = sounds()) play(now.isPath ? s->placeItem : s->footStepDirt, at);
        if (now.onChangeParticle != -1)
            emit(now.onChangeParticle, at, now.changeParticleAmount);
        else
            emit(edits::kGroundDust, at, 25);
    }
    tileTypeMap(xPos, yPos) = newType;
    addToChunksToRefreshList(xPos, yPos);
    unlockClientTile(xPos, yPos);
}

void WorldManager::updateTileHeight(int tileHeightDif, int xPos, int yPos) {
    if (!isPositionOnMap(xPos, yPos)) return;
    const int h0 = heightMap(xPos, yPos);
    const vec3 before(2.0f * xPos, static_cast<float>(h0), 2.0f * yPos);
    const int groundId = tileTypeMap(xPos, yPos);
    const TileTypes* ground = validGroundId(groundId) ? &tileTypes[static_cast<std::size_t>(groundId)] : nullptr;
    emit(edits::kGroundDust, before, 25);
    if (ground && ground->onHeightChangePart != -1) emit(ground->onHeightChangePart, before, 10);
    if (auto* s = sounds()) play(tileHeightDif < 0 ? s->footStepDirt : s->placeItem, before);
    const int h = std::clamp(h0 + tileHeightDif, edits::kLowestHeight, edits::kHighestHeight);
    heightMap(xPos, yPos) = h;
    if (h >= 1 && waterMap(xPos, yPos)) {
        waterChunkHasChanged(xPos, yPos);
        waterMap(xPos, yPos) = false;
    }
    addToChunksToRefreshList(xPos, yPos);
    emit(edits::kGroundDust, vec3(before.x, static_cast<float>(h0 + tileHeightDif), before.z), 25);
    if (TileObjectView* view = findTileObjectInUse(xPos, yPos))
        view->object().setPosition(vec3(before.x, static_cast<float>(h), before.z));
    unlockClientTile(xPos, yPos);
    liftLocalPlayerOutOfTile(xPos, yPos);
    if (edits::actsAsHost()) updateDropsOnTileHeight(xPos, yPos);
    // Ground dug below the water line may let the water in.
    if (edits::actsAsHost() && h < 1) doWaterCheckOnHeightChange(xPos, yPos);
}

namespace {

/// Lifts the local player onto a tile that rose around its feet, when it is at most `below` under the top.
void liftOnto(int xPos, int yPos, float below) {
    auto* sharer = NetworkMapSharer::Instance;
    auto* world = WorldManager::instance();
    CharMovement* me = sharer ? sharer->localChar.get() : nullptr;
    if (!me || !world) return;
    const vec3 p = me->object().position();
    const ivec2 at(math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2));
    if (at != ivec2(xPos, yPos) || !WorldManager::isPositionOnMap(at.x, at.y)) return;
    const float h = static_cast<float>(world->heightMap(xPos, yPos));
    if (p.y < h && p.y >= h - below) me->object().setPosition(vec3(p.x, h + 0.01f, p.z));
}

/// The same check on the next two frames, while the body settles on the new top.
Routine delayLocalCharFall(int xPos, int yPos) {
    for (int i = 0; i < 2; ++i) {
        co_await nextFrame();
        liftOnto(xPos, yPos, 3);
    }
}

/// A thing put on an empty tile grows into place once the chunk shows its view.
Routine placeDownWhenShown(int xPos, int yPos) {
    co_await nextFrame();
    if (auto* world = WorldManager::instance())
        if (TileObjectView* view = world->findTileObjectInUse(xPos, yPos)) view->placeDown();
    scheduleLocalSelection();
}

void startOnSharer(Routine routine, const char* name) {
    if (auto* sharer = NetworkMapSharer::Instance) sharer->startRoutine(std::move(routine), name);
}

} // namespace

void WorldManager::liftLocalPlayerOutOfTile(int xPos, int yPos) {
    auto* sharer = NetworkMapSharer::Instance;
    if (!sharer || !sharer->localChar) return;
    const vec3 p = sharer->localChar->object().position();
    const float h = static_cast<float>(heightMap(xPos, yPos));
    if (p.y < h - 2 || p.y >= h) return;
    liftOnto(xPos, yPos, 3);
    startOnSharer(delayLocalCharFall(xPos, yPos), "DelayLocalCharFall");
}

void WorldManager::updateOnTileObject(int newTileType, int xPos, int yPos) {
    if (!isPositionOnMap(xPos, yPos) || (newTileType != -1 && !settingsOf(newTileType))) return;
    if (!edits::actsAsHost() && !clientHasRequestedChunk(xPos, yPos)) {
        unlockClientTile(xPos, yPos);
        return;
    }
    const vec3 at(2.0f * xPos, static_cast<float>(heightMap(xPos, yPos)), 2.0f * yPos);
    TileObjectView* view = findTileObjectInUse(xPos, yPos);
    if (view) view->onDeath();
    const TileObjectSettings* now = settingsOf(newTileType);
    if (now && newTileType != edits::kBuriedMound) {
        if (auto* s = sounds()) play(now->growth.needsTilledSoil ? s->plantSeed : s->placeItem, at);
        emit(edits::kPlaceEffect, at, 5);
    }
    const int old = onTileMap(xPos, yPos);
    if (const TileObjectSettings* gone = settingsOf(old)) gone->removeBeauty();
    // A sign's words go with it: whatever stands on the tile next starts without them.
    if (const TileObjectSettings* gone = settingsOf(old); gone && gone->parts.isWritableSign && old != newTileType)
        SignManager::removeSignAtPos(xPos, yPos);
    if (now) now->addBeauty();
    onTileMap(xPos, yPos) = newTileType;
    if (old >= 0 && edits::actsAsHost()) {
        // The dying object's status is still on the tile: drops that depend on its stage see it.
        onTileMap(xPos, yPos) = old;
        edits::onDeathServer(old, xPos, yPos, onTileStatusMap(xPos, yPos));
        onTileMap(xPos, yPos) = newTileType;
    }
    if (newTileType == -1 || newTileType == edits::kBuriedMound)
        onTileStatusMap(xPos, yPos) = -1;
    else if (now && (now->growthStages > 0 || now->hasFurniture || now->hasOnOff || now->hasChest))
        onTileStatusMap(xPos, yPos) = 0;
    else if (now && now->hasChanger)
        onTileStatusMap(xPos, yPos) = -2;
    else if (!objectCarriesStatus(newTileType))
        // An object with no status of its own does not inherit the stage of the one before (a stump
        // from its tree): a guest that joins later is sent no status for it and could not know it.
        onTileStatusMap(xPos, yPos) = unsharedStatus(newTileType);
    placeFenceInChunk(xPos, yPos);
    addToChunksToRefreshList(xPos, yPos);
    if (old == -1 && newTileType >= 0) startOnSharer(placeDownWhenShown(xPos, yPos), "placeDown");
    // Drops lying where an object now stands move to a free spot beside it.
    if (edits::actsAsHost() && newTileType >= 0) findSpaceForDropAfterTileObjectChange(xPos, yPos);
    unlockClientTile(xPos, yPos);
    scheduleLocalSelection();
    onTileChunkHasChanged(xPos, yPos);
}

void WorldManager::updateOnTileObjectForDesync(int currentTileObject, int currentTileStatus, int xPos, int yPos) {
    if (!isPositionOnMap(xPos, yPos) || (currentTileObject != -1 && !settingsOf(currentTileObject))) return;
    onTileMap(xPos, yPos) = currentTileObject;
    onTileStatusMap(xPos, yPos) = currentTileStatus;
    placeFenceInChunk(xPos, yPos);
    addToChunksToRefreshList(xPos, yPos);
    unlockClientTile(xPos, yPos);
    onTileChunkHasChanged(xPos, yPos);
}

void WorldManager::clearOnTileObjectNoDrop(int xPos, int yPos) { changeOnTileObjectNoDrop(-1, xPos, yPos); }

void WorldManager::changeOnTileObjectNoDrop(int newId, int xPos, int yPos) {
    if (!isPositionOnMap(xPos, yPos) || (newId != -1 && !settingsOf(newId))) return;
    onTileMap(xPos, yPos) = newId;
    placeFenceInChunk(xPos, yPos);
    addToChunksToRefreshList(xPos, yPos);
    onTileChunkHasChanged(xPos, yPos);
}

void WorldManager::fillWithWater(int xPos, int yPos) {
    if (!isPositionOnMap(xPos, yPos)) return;
    waterMap(xPos, yPos) = true;
    waterChunkHasChanged(xPos, yPos);
    const vec3 at(2.0f * xPos, static_cast<float>(heightMap(xPos, yPos)), 2.0f * yPos);
    emit(edits::kWaterFill, at, 75);
    if (auto* s = sounds()) play(s->treadWater, at);
    addToChunksToRefreshList(xPos, yPos);
}

} // namespace fm
