// The host's navigation area: chunks laid under the players as they move, one a frame, taken back
// when nobody keeps them in range, re-read after tile edits and level changes, and the mesh rebuilt
// from the surfaces of the active chunks and of the floors other parts of the game register.
#include "engine/core/Fault.h"
#include "engine/math/Maths.h"
#include "engine/navigation/NavSourceList.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NavChunk.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "residents/NPCManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <chrono>
#include <cmath>

namespace fm {

void NetworkNavMesh::onStartServer() {
    if (startedOnHost_) return;
    startedOnHost_ = true;
    chunkSize = WorldManager::chunkSize;
    animalDistance = static_cast<float>(chunkSize * WorldManager::tileSize * (chunkViewDistance + 1));
    builder = &NavSourceList::shared();
    // A game hosted before this one in the same run leaves its surfaces behind.
    builder->clear();
    applyNavigationSettings();
    navMeshRoutine = startRoutine(handleNavMesh(), "handleNavMesh");
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance)
        levelChange_ = sharer->onChangeMaps.subscribe(this, [this] { moveLevels(); });
    NPCManager::startNPCs();
}

void NetworkNavMesh::applyNavigationSettings() {
    for (const NavAreaRow& row : navigationAreas) {
        if (row.area < 0 || row.area >= NavAreas::count) continue;
        NavAreas::setName(row.area, row.name);
        NavAreas::setCost(row.area, row.cost);
    }
    const vec3 half = glm::abs(meshBoundsSize) * 0.5f;
    Navigation::setBounds(meshBoundsCentre - half, meshBoundsCentre + half);
}

// --- The pass

ivec2 NetworkNavMesh::playerCorner(int playerIndex) const {
    const Object* character = charsConnected[static_cast<std::size_t>(playerIndex)].get();
    const vec3 at = character->position();
    const ivec2 tile{math::truncate(math::roundHalfEven(at.x) * 0.5), math::truncate(math::roundHalfEven(at.z) * 0.5)};
    return tile / chunkSize * chunkSize;
}

namespace {
ivec2 recorded(const vec2& corner) { return {math::truncate(corner.x), math::truncate(corner.y)}; }
} // namespace

bool NetworkNavMesh::hasPositionChanged(int playerIndex) {
    if (playerIndex < 0 || playerIndex >= static_cast<int>(charsConnected.size()) ||
        playerIndex >= static_cast<int>(lastCharPos.size()) || !charsConnected[static_cast<std::size_t>(playerIndex)])
        return false;
    const ivec2 corner = playerCorner(playerIndex);
    vec2& last = lastCharPos[static_cast<std::size_t>(playerIndex)];
    if (corner == recorded(last)) return false;
    last = vec2(corner);
    return true;
}

Routine NetworkNavMesh::handleNavMesh() {
    for (;;) {
        checkSleepingList();
        std::erase_if(layAgain_, [](const Ref<Object>& p) { return !p; });
        for (std::size_t i = 0; i < charsConnected.size() && i < lastCharPos.size(); ++i) {
            const Ref<Object> player = charsConnected[i];
            if (!player) continue;
            const ivec2 corner = playerCorner(static_cast<int>(i));
            const bool relay = std::erase_if(layAgain_, [&](const Ref<Object>& p) { return p.get() == player.get(); });
            if (corner == recorded(lastCharPos[i]) && !relay) continue;
            lastCharPos[i] = vec2(corner);
            bool stillHere = true;
            for (int dy = -chunkViewDistance; dy < chunkViewDistance && stillHere; ++dy) {
                for (int dx = -chunkViewDistance; dx < chunkViewDistance && stillHere; ++dx) {
                    const int x = corner.x + dx * chunkSize, y = corner.y + dy * chunkSize;
                    if (!doesPositionNeedNavChunk(x, y)) continue;
                    needsRebuild = true;
                    placeAFreeNavChunk(x, y);
                    co_await nextFrame();
                    // Players come and go between frames: carry on only while the list still holds this one.
                    stillHere = i < charsConnected.size() && charsConnected[i].get() == player.get() && player;
                }
                if (!stillHere) break;
                // Moved on to another chunk meanwhile: the rest of this area is no longer wanted, and the
                // new corner's whole area is laid in the next pass (recording the corner alone would make
                // that pass see no change and leave the area with holes).
                if (hasPositionChanged(static_cast<int>(i))) {
                    layAgain_.push_back(player);
                    break;
                }
            }
        }
        if (needsRebuild) {
            // A chunk made new in this pass reads its tiles a frame after it was laid: the build waits
            // for it, so that one build takes the whole area (and answers the chunk's own request).
            for (int waited = 0; waited < 2 && anyLayPending(); ++waited) co_await nextFrame();
            collectOtherMeshes();
            returnChunkNotCloseEnough();
            for (const Ref<NavChunk>& chunk : navChunks)
                if (chunk && chunk->active) chunk->collect();
            builder->requestBuild();
            needsRebuild = false;
        }
        co_await nextFrame();
    }
}

bool NetworkNavMesh::anyLayPending() const {
    return std::any_of(navChunks.begin(), navChunks.end(), [](const Ref<NavChunk>& c) { return c && c->layPending(); });
}

void NetworkNavMesh::InstantNavMeshRefresh() {
    if (!startedOnHost_) return;
    // A pass stopped while laying has recorded corners whose areas are not complete yet.
    for (const Ref<Object>& player : charsConnected)
        if (player) layAgain_.push_back(player);
    stopRoutine(navMeshRoutine);
    navMeshRoutine = startRoutine(handleNavMesh(), "handleNavMesh");
}

void NetworkNavMesh::collectOtherMeshes() {
    for (const auto* list : {&otherMeshes, &animalHouseFloorMeshes})
        for (const Ref<NavMeshSourceTag>& tag : *list)
            if (tag) tag->refreshBuildOnly();
}

// --- Chunks

void NetworkNavMesh::placeAFreeNavChunk(int x, int y) {
    auto idle =
        std::find_if(navChunks.begin(), navChunks.end(), [](const Ref<NavChunk>& c) { return c && !c->active; });
    if (idle != navChunks.end()) {
        (*idle)->active = true;
        (*idle)->placeInPos(x, y);
    } else {
        Object* made = Scene::current().create("NavChunk", &object());
        NavChunk* chunk = made->add<NavChunk>();
        navChunks.emplace_back(chunk);
        // The new chunk has just made its tiles; it is laid on the next frame.
        chunk->placeInPosWithDelay(x, y);
    }
    placeAnimalDelay(x, y);
}

void NetworkNavMesh::returnAChunk(NavChunk& chunk) { chunk.active = false; }

void NetworkNavMesh::returnChunkNotCloseEnough() {
    checkNavMeshEvent.raise();
    if (lastCharPos.empty()) return;
    const int keep = (chunkViewDistance + 1) * chunkSize;
    for (const Ref<NavChunk>& chunk : navChunks) {
        if (!chunk || !chunk->active) continue;
        const bool near = std::any_of(lastCharPos.begin(), lastCharPos.end(), [&](const vec2& p) {
            const ivec2 c = recorded(p);
            return std::abs(chunk->showingX - c.x) < keep && std::abs(chunk->showingY - c.y) < keep;
        });
        if (!near) returnAChunk(*chunk);
    }
}

void NetworkNavMesh::updateChunkInUse() {
    if (!startedOnHost_ || !isServer()) return;
    rereadWanted_ = true;
}

void NetworkNavMesh::onLateFrame() {
    spawnOneWaitingAnimal();
    if (!rereadWanted_) return;
    rereadWanted_ = false;
    rereadChunksInUse();
}

void NetworkNavMesh::rereadChunksInUse() {
    const auto start = std::chrono::steady_clock::now();
    for (const Ref<NavChunk>& chunk : navChunks)
        if (chunk && chunk->active && !chunk->layPending()) chunk->placeInPos(chunk->showingX, chunk->showingY);
    collectOtherMeshes();
    builder->requestBuild();
    rereadMilliseconds += std::chrono::duration<double, std::milli>(std::chrono::steady_clock::now() - start).count();
}

void NetworkNavMesh::moveLevels() { startRoutine(delayMoveLevels(), "delayMoveLevels"); }

Routine NetworkNavMesh::delayMoveLevels() {
    // Creatures still waiting to come to life belonged to the level just left.
    animalsToSpawn_.clear();
    co_await nextFrame();
    std::fill(lastCharPos.begin(), lastCharPos.end(), vec2(0, 0));
    for (const Ref<NavChunk>& chunk : navChunks) {
        if (!chunk || !chunk->active) continue;
        chunk->placeInPosForceRefresh(chunk->showingX, chunk->showingY);
        placeAnimalDelay(chunk->showingX, chunk->showingY);
    }
    needsRebuild = true;
}

void NetworkNavMesh::placeAnimalDelay(int x, int y) { startRoutine(fillChunkWhenLaid(x, y)); }

// --- Questions other parts of the game ask

bool NetworkNavMesh::isMyNavChunkStillActive(int x, int y) const {
    return std::any_of(navChunks.begin(), navChunks.end(),
                       [&](const Ref<NavChunk>& c) { return c && c->active && c->showingX == x && c->showingY == y; });
}

bool NetworkNavMesh::doesPositionNeedNavChunk(int x, int y) const {
    if (!WorldManager::isPositionOnMap(x, y)) return false;
    return !isMyNavChunkStillActive(x, y);
}

bool NetworkNavMesh::doesPositionHaveNavChunk(int x, int y) const {
    // Truncation would take a tile just off the low edges to the first chunk; off the map is never asked for.
    if (!WorldManager::isPositionOnMap(x, y)) return true;
    return !doesPositionNeedNavChunk(x / chunkSize * chunkSize, y / chunkSize * chunkSize);
}

bool NetworkNavMesh::isCloseEnoughToNavChunk(int x, int y) const {
    const int r = chunkViewDistance * chunkSize;
    return std::any_of(lastCharPos.begin(), lastCharPos.end(), [&](const vec2& p) {
        const ivec2 c = recorded(p);
        return c.y - r < y - 2 && y - 2 < c.y + r && c.x - r < x - 2 && x - 2 < c.x + r;
    });
}

CharMovement* NetworkNavMesh::GetClosestPlayer(vec3 position) const {
    CharMovement* best = nullptr;
    float bestDistance = 0;
    for (std::size_t i = 0; i < charsConnected.size() && i < charMovementConnected.size(); ++i) {
        if (!charsConnected[i] || !charMovementConnected[i]) continue;
        const float d = glm::distance(charsConnected[i]->position(), position);
        if (!best || d < bestDistance) {
            best = charMovementConnected[i].get();
            bestDistance = d;
        }
    }
    return best;
}

bool NetworkNavMesh::IsTileWalkable(int x, int y) {
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    const int id = world->onTileMap(x, y);
    if (id == -1) return true;
    const TileObjectSettings* rules = id >= 0 ? world->settingsOf(id) : nullptr;
    return rules && rules->walkable;
}

} // namespace fm
