// A host alone rides down and up again and again, each day's mine drawn from another seed: every ride
// ends with the doors open and the controls answering, also once the view has widened and the chunk
// refresh after the change of level takes the lift's own view back to its pool mid-ride; and every
// chunk shown on arrival shows the level arrived on, not the one left.
#include "../player/PlayerStage.h"
#include "LevelStage.h"

#include "engine/scene/Object.h"
#include "generation/mine/GenerateUndergroundMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// Shown chunks with a tile whose height or water is not the active level's.
int staleChunks() {
    const WorldManager& w = *WorldManager::instance();
    int stale = 0;
    for (const Chunk* chunk : ChunkLoader::instance()->chunksInUse()) {
        if (!chunk->object().activeSelf()) continue;
        bool wrong = false;
        for (int i = 0; i < 100 && !wrong; ++i) {
            const int x = chunk->showingChunkX + i % 10, y = chunk->showingChunkY + i / 10;
            // The outer ring always shows ocean floor.
            if (x <= 0 || y <= 0 || x >= WorldManager::mapSize - 1 || y >= WorldManager::mapSize - 1) continue;
            const TerrainTile& tile = chunk->tiles[static_cast<std::size_t>(i)];
            wrong = tile.showingHeight != w.heightMap(x, y) || tile.showingWater != w.waterMap(x, y);
        }
        stale += wrong;
    }
    return stale;
}

TEST(RideAgain, EveryRideEndsWithTheDoorsOpenAndEveryShownChunkOfTheNewLevel) {
    FaultWatch faults;
    PlayerStage stage(2026, false);
    ASSERT_TRUE(stage.ready());
    shareAlone(stage);
    const Frame frame = [&] { stage.game().step(); };
    CharMovement& player = stage.player();
    ASSERT_NE(findObject("mineEntrance"), ivec2(-1));
    for (int trip = 1; trip <= 5; ++trip) {
        NetworkMapSharer::Instance->mineSeed = trip * 7919;
        GenerateUndergroundMap::generate->mineGeneratedToday = false;
        ASSERT_TRUE(travelFrom(frame, player, "mineEntrance", 1)) << "down, trip " << trip;
        EXPECT_EQ(staleChunks(), 0) << "the mine, trip " << trip;
        ASSERT_TRUE(travelFrom(frame, player, "mineLift", 0)) << "up, trip " << trip;
        EXPECT_EQ(staleChunks(), 0) << "the island, trip " << trip;
    }
}

} // namespace
} // namespace fm::test
