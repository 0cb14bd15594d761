// Chunk views after the level under them was swapped (level travel) or replaced (a join): the area the
// player arrives in is ready first.
#include "engine/math/Maths.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <algorithm>
#include <array>
#include <cstdlib>

namespace fm {

namespace {
// Each shown chunk view in the 3 x 3 block around the tile's chunk, its own chunk's view flagged.
template <class Visit> void eachViewAround(int x, int y, Visit visit) {
    auto* loader = ChunkLoader::instance();
    if (!loader) return;
    // Integer division drops the remainder, giving the origin tile of the chunk: with a chunk size
    // of 10, x = 37 gives 30.
    const int cx = x / WorldManager::chunkSize * WorldManager::chunkSize;
    const int cy = y / WorldManager::chunkSize * WorldManager::chunkSize;
    for (Chunk* chunk : loader->chunksInUse()) {
        if (!chunk->object().activeSelf()) continue;
        const int dx = chunk->showingChunkX - cx, dy = chunk->showingChunkY - cy;
        const bool own = dx == 0 && dy == 0;
        // Only offsets of minus one chunk, zero or plus one chunk pass on each axis; the remainder
        // test drops views that are off the grid of the tile's chunk.
        if (std::abs(dx) <= WorldManager::chunkSize && std::abs(dy) <= WorldManager::chunkSize &&
            dx % WorldManager::chunkSize == 0 && dy % WorldManager::chunkSize == 0)
            visit(*chunk, own);
    }
}
} // namespace

void WorldManager::refreshAllChunksInUse(int changeXPos, int changeYPos, bool) {
    eachViewAround(changeXPos, changeYPos, [](Chunk& chunk, bool own) {
        if (own)
            chunk.refreshChunk();
        else
            chunk.refreshChunkBorder();
    });
}

void WorldManager::refreshTileObjectsOnChunksInUse(int changeXPos, int changeYPos, bool) {
    eachViewAround(changeXPos, changeYPos, [](Chunk& chunk, bool own) { chunk.refreshChunksOnTileObjects(!own); });
}

void WorldManager::refreshChunksInChunksToRefreshList() {
    // A refresh may queue nothing new, but take the list first so the walk never sees it change.
    const List<ivec2> queued = std::move(chunksToRefresh);
    // A moved-from list has no guaranteed content, so it is emptied explicitly. Tiles queued
    // during the walk below then wait for the next call.
    chunksToRefresh.clear();
    for (const ivec2 tile : queued) refreshTileObjectsOnChunksInUse(tile.x, tile.y);
}

void WorldManager::getNoOfWaterTilesClose(int changeXPos, int changeYPos) {
    auto* loader = ChunkLoader::instance();
    if (!loader) return;
    loader->oceanTilesNearChar = loader->waterTilesNearChar = 0;
    // The comparisons below are strict, so from a chunk origin the water sum reaches one chunk
    // each way (3 x 3) and the ocean sum two (5 x 5).
    constexpr int nearWater = 2 * chunkSize, nearOcean = 3 * chunkSize;
    for (const Chunk* chunk : loader->chunksInUse()) {
        if (!chunk->object().activeInHierarchy()) continue;
        const int dx = std::abs(chunk->showingChunkX - changeXPos), dy = std::abs(chunk->showingChunkY - changeYPos);
        // Matches only when the position passed in is itself a chunk origin. With no match the
        // river count keeps its earlier value, unlike the two sums, which restart from zero.
        if (dx == 0 && dy == 0) loader->riverTilesInCharChunk = chunk->waterTilesOnChunk;
        if (dx < nearWater && dy < nearWater) loader->waterTilesNearChar += chunk->waterTilesOnChunk;
        if (dx < nearOcean && dy < nearOcean) loader->oceanTilesNearChar += chunk->oceanTilesOnChunk;
    }
}

void WorldManager::refreshAllChunksForSwitch(vec3 mineEntranceExitPos) {
    // Cleared before the routine starts, so a true left by an earlier switch is not taken for the
    // end of this one.
    chunkRefreshCompleted = false;
    startRoutine(refreshChunkDelay(mineEntranceExitPos), "refreshChunkDelay");
}

void WorldManager::refreshAllChunksForConnect() {
    auto* loader = ChunkLoader::instance();
    if (!loader) return;
    for (Chunk* chunk : loader->chunksInUse())
        if (chunk->object().activeSelf()) chunk->object().setActive(false);
    loader->resetChunksViewing();
}

Routine WorldManager::refreshChunkDelay(vec3 arrival) {
    const int rx = math::roundHalfEven(arrival.x), rz = math::roundHalfEven(arrival.z);
    // Two world units make one tile, and the division by 10 drops to the chunk origin: an
    // arrival.x of 47 halves to 23.5, truncates to 23 and gives 20.
    const int ex = math::truncate(static_cast<float>(rx) * 0.5f) / 10 * 10;
    const int ey = math::truncate(static_cast<float>(rz) * 0.5f) / 10 * 10;
    // The entrance's chunk at once, then right, left, lower and upper neighbours a frame apart.
    const std::array<ivec2, 5> first{ivec2{ex, ey}, {ex + 10, ey}, {ex - 10, ey}, {ex, ey - 10}, {ex, ey + 10}};
    std::vector<Chunk*> done;
    // The loader and its list are read afresh on each pass, since either may change while the
    // routine waits for a frame.
    for (std::size_t i = 0;; ++i) {
        auto* loader = ChunkLoader::instance();
        if (!loader || i >= loader->chunksInUse().size()) break;
        Chunk* chunk = loader->chunksInUse()[i];
        if (!chunk->object().activeSelf()) continue;
        const ivec2 at{chunk->showingChunkX, chunk->showingChunkY};
        for (std::size_t k = 0; k < first.size(); ++k) {
            if (at != first[k]) continue;
            chunk->setChunkAndRefresh(at.x, at.y, true);
            done.push_back(chunk);
            // Views are met in the order of the loader's list; k decides only whether a frame
            // passes after the refresh, with none for the arrival chunk.
            if (k > 0) co_await nextFrame();
            break;
        }
    }
    int counter = 0;
    for (std::size_t i = 0;; ++i) {
        auto* loader = ChunkLoader::instance();
        if (!loader || i >= loader->chunksInUse().size()) break;
        Chunk* chunk = loader->chunksInUse()[i];
        // Views refreshed by the first loop are skipped, so none is rebuilt twice.
        if (!chunk->object().activeSelf() || std::find(done.begin(), done.end(), chunk) != done.end()) continue;
        chunk->setChunkAndRefresh(chunk->showingChunkX, chunk->showingChunkY, true);
        // The count passes 3 on the fourth refresh, so the remaining views go four to a frame.
        if (++counter > 3) {
            counter = 0;
            co_await nextFrame();
        }
    }
    // Also reached when there is no loader, so code waiting on the flag is still let go.
    chunkRefreshCompleted = true;
}

} // namespace fm
