/*
 * Checks that switching the world between its stored levels hands whole grids over, which
 * sameCells tells, and that an unknown level does nothing. storeMap and loadStoredMap raise a flag
 * and finish over later frames, so each request is followed by step() before its end state is
 * read.
 */
#include "WorldFixture.h"
#include "engine/core/Engine.h"

namespace fm::test {
namespace {

void step(int frames) {
    for (int i = 0; i < frames; ++i) Engine::frame(1.0f / 60);
}

TEST_F(WorldTest, LevelSwitchMovesGridsWithoutCopying) {
    const Grid<std::int32_t> islandHeights = world->heightMap;
    const Grid<bool> fences = world->chunkWithFenceInIt;
    // Written before the switch and read again after it: the fence layers belong to no single
    // level, so storing and loading must leave them on the world.
    world->fencedOffMap(4, 4) = 9;
    store->createUnderworldMapArrays();
    const Grid<std::int32_t> mineHeights = store->underWorld.height;
    store->createUnderworldMapArrays();
    EXPECT_TRUE(store->underWorld.height.sameCells(mineHeights)) << "a second call allocates nothing";

    store->storeMap(MapStorer::LoadMapType::Overworld);
    EXPECT_TRUE(store->waitingForMapToStore) << "the flag is set before the call returns";
    step(5);
    EXPECT_FALSE(store->waitingForMapToStore);
    store->loadStoredMap(MapStorer::LoadMapType::Underworld);
    EXPECT_TRUE(world->heightMap.sameCells(mineHeights)) << "the first step points heights at the mine at once";
    EXPECT_FALSE(world->rotationMap.sameCells(store->underWorld.rotation)) << "statuses follow a frame later";
    step(5);
    EXPECT_FALSE(store->waitForMapToLoad);
    EXPECT_TRUE(world->waterMap.sameCells(store->underWorld.water));
    EXPECT_TRUE(store->overWorld.height.sameCells(islandHeights));
    world->heightMap(1, 1) = 12;
    EXPECT_EQ(islandHeights(1, 1), 0) << "a change in the mine never reaches the island";
    EXPECT_EQ(world->fencedOffMap(4, 4), 9);
    EXPECT_TRUE(world->chunkWithFenceInIt.sameCells(fences));
}

TEST_F(WorldTest, UnknownLevelTypeChangesNothing) {
    const Grid<std::int32_t> heights = world->heightMap;
    // The cast makes a value outside the named levels. Both flags must stay down at once, and the
    // frames run afterwards would expose a step that was started late.
    store->storeMap(static_cast<MapStorer::LoadMapType>(3));
    store->loadStoredMap(static_cast<MapStorer::LoadMapType>(3));
    EXPECT_FALSE(store->waitingForMapToStore);
    EXPECT_FALSE(store->waitForMapToLoad);
    step(5);
    EXPECT_TRUE(world->heightMap.sameCells(heights));
}

} // namespace
} // namespace fm::test
