#include "world/terrain/ChunkLoader.h"

#include "engine/math/Maths.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "presentation/camera/CameraController.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"

#include <algorithm>
#include <cstdlib>

namespace fm {
namespace {
ChunkLoader* published = nullptr;
} // namespace

ChunkLoader* ChunkLoader::instance() { return published; }
void ChunkLoader::onCreate() { published = this; }
void ChunkLoader::onDestroy() {
    if (published == this) published = nullptr;
}
void ChunkLoader::onStart() { startRoutine(follow()); }

ivec2 ChunkLoader::chunkOfPosition(vec3 world) {
    const int tx = math::truncate(static_cast<float>(math::roundHalfEven(world.x)) * 0.5f);
    const int ty = math::truncate(static_cast<float>(math::roundHalfEven(world.z)) * 0.5f);
    return {tx / 10 * 10, ty / 10 * 10};
}

void ChunkLoader::setChunkDistance(int distance) {
    chunkViewDistance = distance < 1 ? 1 : distance;
    // Fog and blur reach as far as the terrain that is shown.
    if (CameraController::control) CameraController::control->updateDepthOfFieldAndFog(chunkViewDistance);
    forceInstantUpdateAtPos();
}

bool ChunkLoader::viewerMovedChunk(ivec2& chunk) const {
    chunk = chunkOfPosition(object().position());
    return chunk.x != centreChunkX || chunk.y != centreChunkY;
}

void ChunkLoader::returnChunksNotCloseEnough(ivec2 centre) {
    const int reach = (chunkViewDistance + 1) * 10;
    for (Chunk* chunk : chunks_) {
        if (!chunk->object().activeSelf()) continue;
        if (std::abs(chunk->showingChunkX - centre.x) >= reach || std::abs(chunk->showingChunkY - centre.y) >= reach)
            chunk->object().setActive(false);
    }
}

bool ChunkLoader::doesPositionNeedChunk(ivec2 origin) const {
    for (const Chunk* chunk : chunks_)
        if (chunk->object().activeSelf() && chunk->showingChunkX == origin.x && chunk->showingChunkY == origin.y)
            return false;
    return true;
}

std::vector<ivec2> ChunkLoader::missingNearestFirst(ivec2 centre) const {
    std::vector<ivec2> missing;
    for (int j = -chunkViewDistance; j < chunkViewDistance; ++j)
        for (int i = -chunkViewDistance; i < chunkViewDistance; ++i)
            if (const ivec2 origin{centre.x + 10 * i, centre.y + 10 * j}; doesPositionNeedChunk(origin))
                missing.push_back(origin);
    // Distances from the viewer to each chunk's middle, in tiles.
    const vec3 at = object().position();
    const auto away = [&](ivec2 origin) {
        const float dx = origin.x + 5.0f - at.x * 0.5f, dy = origin.y + 5.0f - at.z * 0.5f;
        return dx * dx + dy * dy;
    };
    std::stable_sort(missing.begin(), missing.end(), [&](ivec2 a, ivec2 b) { return away(a) < away(b); });
    return missing;
}

void ChunkLoader::placeFreeChunk(ivec2 origin) {
    Chunk* free = nullptr;
    for (Chunk* chunk : chunks_)
        if (!chunk->object().activeSelf()) {
            free = chunk;
            break;
        }
    if (!free) {
        Object* view = Scene::current().create("Chunk");
        free = view->add<Chunk>();
        chunks_.push_back(free);
    }
    free->object().setActive(true);
    // Re-aimed tiles choose again by themselves: no need to forget what the view showed.
    free->setChunkAndRefresh(origin.x, origin.y, false);
}

void ChunkLoader::countWaterNearViewer() {
    auto* world = WorldManager::instance();
    if (!world) return;
    const Object* counted = object().parent() ? object().parent() : &object();
    const ivec2 chunk = chunkOfPosition(counted->position());
    world->getNoOfWaterTilesClose(chunk.x, chunk.y);
}

void ChunkLoader::forceInstantUpdateAtPos() {
    ivec2 centre;
    if (!viewerMovedChunk(centre) || !WorldManager::instance()) return;
    centreChunkX = centre.x;
    centreChunkY = centre.y;
    returnChunksNotCloseEnough(centre);
    for (int j = -chunkViewDistance; j < chunkViewDistance; ++j)
        for (int i = -chunkViewDistance; i < chunkViewDistance; ++i) {
            const ivec2 origin{centre.x + 10 * i, centre.y + 10 * j};
            if (doesPositionNeedChunk(origin)) placeFreeChunk(origin);
        }
    countWaterNearViewer();
}

void ChunkLoader::refreshAllChunksInUse() {
    for (Chunk* chunk : chunks_)
        if (chunk->object().activeSelf()) chunk->refreshChunk();
}

void ChunkLoader::onLateFrame() {
    auto* world = WorldManager::instance();
    const auto* generator = GenerateMap::instance();
    if (!world || world->chunksToRefresh.empty() || (generator && generator->generating)) return;
    // Placing may also have levelled the ground, so terrain and objects both follow; once per chunk.
    const List<ivec2> queued = std::move(world->chunksToRefresh);
    world->chunksToRefresh.clear();
    std::vector<ivec2> done;
    for (const ivec2 tile : queued) {
        const ivec2 chunk{tile.x / 10 * 10, tile.y / 10 * 10};
        if (std::find(done.begin(), done.end(), chunk) != done.end()) continue;
        done.push_back(chunk);
        world->refreshAllChunksInUse(tile.x, tile.y);
    }
}

Routine ChunkLoader::follow() {
    co_await seconds(1);
    for (;;) {
        const auto* generator = GenerateMap::instance();
        ivec2 centre;
        if (inside || (generator && generator->inside) || !WorldManager::instance() || !viewerMovedChunk(centre)) {
            co_await nextFrame();
            continue;
        }
        // A first fill runs a chunk a frame. Walking on, the player plays meanwhile: the row or so that
        // one border crossing leaves missing comes in one chunk every other frame, so that placing one,
        // merging the one before and baking its ground never fall in one frame. A viewer moving faster
        // than that (a flight, a trip) leaves more missing, and gets a chunk a frame again. Nearest
        // first, so the far edge fills in last.
        const bool walkingOn = centreChunkX != noCentre;
        centreChunkX = centre.x;
        centreChunkY = centre.y;
        returnChunksNotCloseEnough(centre);
        const std::vector<ivec2> missing = missingNearestFirst(centre);
        const bool spread = walkingOn && missing.size() <= static_cast<std::size_t>(4 * chunkViewDistance + 2);
        for (const ivec2 origin : missing) {
            if (!doesPositionNeedChunk(origin)) continue;
            placeFreeChunk(origin);
            co_await nextFrame();
            if (spread) co_await nextFrame();
            ivec2 now;
            if (viewerMovedChunk(now) && (now.x != centre.x || now.y != centre.y)) break;
        }
        countWaterNearViewer();
        co_await nextFrame();
    }
}

REGISTER_BEHAVIOUR(ChunkLoader)

} // namespace fm
