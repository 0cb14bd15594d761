// Rain soaks the island's tilled ground as it starts, on every peer alike, so nothing is sent. Only
// changed chunks can hold tilled ground. The ground layer is flagged so that a save keeps the wet soil
// and a joiner receives it.
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

namespace fm {

void WorldManager::WetTilledTilesWhenRainStarts() {
    // Rain that starts while the night is passing soaks the ground once the night's pass is over, on
    // every peer at the same point of its own pass.
    if (holdNightChanges) {
        wetWhenNightChangesRelease = true;
        return;
    }
    wetChangedChunks();
    if (auto* loader = ChunkLoader::instance())
        for (Chunk* chunk : loader->chunksInUse())
            if (chunk && chunk->object().activeSelf()) chunk->refreshChunk();
}

void WorldManager::wetChangedChunks() {
    for (int cy = 0; cy < chunksPerSide; ++cy)
        for (int cx = 0; cx < chunksPerSide; ++cx) {
            if (!chunkChangedMap(cx, cy)) continue;
            bool wetted = false;
            for (int y = cy * chunkSize; y < (cy + 1) * chunkSize; ++y)
                for (int x = cx * chunkSize; x < (cx + 1) * chunkSize; ++x) {
                    const int ground = tileTypeMap(x, y);
                    if (!validGroundId(ground)) continue;
                    const int wet = tileTypes[static_cast<std::size_t>(ground)].wetVersion;
                    if (wet == -1 || !validGroundId(wet) || wet == ground) continue;
                    tileTypeMap(x, y) = wet;
                    wetted = true;
                }
            if (wetted) tileTypeChunkHasChanged(cx * chunkSize, cy * chunkSize);
        }
}

} // namespace fm
