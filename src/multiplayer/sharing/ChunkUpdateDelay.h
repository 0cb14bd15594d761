#pragma once
// ChunkUpdateDelay: a client's note of a chunk it asked the host for. The chunk is redrawn from the
// host's layers only once every layer the host said it would send has arrived.
#include <cstdint>

namespace fm {

struct ChunkUpdateDelay {
    std::int32_t chunkX = 0, chunkY = 0;
    bool needsOnTile = true, needsTileType = true, needsHeight = true, needsWater = true;

    bool satisfied() const { return !needsOnTile && !needsTileType && !needsHeight && !needsWater; }
};

} // namespace fm
