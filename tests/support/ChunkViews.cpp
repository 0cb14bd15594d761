#include "support/ChunkViews.h"

#include "engine/scene/Object.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

namespace fm::test {

namespace {
void showAround(ChunkLoader& loader) {
    loader.forceInstantUpdateAtPos();
    // Only what waits to merge: a merge bakes the ground's collider anew, which wakes every body asleep
    // on it, so merging each frame would keep a thrown crate from ever coming to rest.
    for (Chunk* chunk : loader.chunksInUse())
        if (chunk->object().activeSelf() && chunk->waitsToMerge()) chunk->mergeNow();
}
} // namespace

void showChunksNow() {
    if (ChunkLoader* loader = ChunkLoader::instance()) showAround(*loader);
}

void showChunksAt(vec3 position) {
    if (ChunkLoader* loader = ChunkLoader::instance()) {
        loader->object().setPosition(position);
        showAround(*loader);
    }
}

} // namespace fm::test
