// Chunk views after a level switch: the arrival's chunk at once, its four neighbours a frame apart,
// then the rest four a frame; and after a join every view is given back for the loader to fill again.
#include "WorldFixture.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"

namespace fm::test {
namespace {

TEST_F(WorldTest, ALevelSwitchRefreshesTheArrivalFirstAndTheRestFourAFrame) {
    Object* viewer = Scene::current().create("Viewer");
    viewer->setPosition({1001, 10, 1001});
    auto* loader = viewer->add<ChunkLoader>();
    Engine::frame(1.0f / 60);
    loader->forceInstantUpdateAtPos();
    const auto shown = loader->chunksInUse().size();
    ASSERT_EQ(shown, 64u) << "an eight by eight square at the default distance";
    world->heightMap(500, 500) = 3; // the new level differs under the arrival
    world->refreshAllChunksForSwitch({1001, 2, 1001});
    EXPECT_FALSE(world->chunkRefreshCompleted);
    Chunk* arrival = nullptr;
    for (Chunk* chunk : loader->chunksInUse())
        if (chunk->showingChunkX == 500 && chunk->showingChunkY == 500) arrival = chunk;
    ASSERT_TRUE(arrival);
    // The first pass waits a frame after each of the four neighbours, in list order; by then the
    // arrival's chunk is shown again. Then the other 59 views, with a wait after every fourth.
    for (int i = 0; i < 4; ++i) Engine::frame(1.0f / 60);
    EXPECT_EQ(arrival->tiles[0].showingHeight, 3) << "the arrival's chunk comes in the first pass";
    const int frames = 4 + 59 / 4;
    for (int i = 4; i < frames - 1; ++i) Engine::frame(1.0f / 60);
    EXPECT_FALSE(world->chunkRefreshCompleted);
    Engine::frame(1.0f / 60);
    EXPECT_TRUE(world->chunkRefreshCompleted);

    world->refreshAllChunksForConnect();
    for (Chunk* chunk : loader->chunksInUse()) EXPECT_FALSE(chunk->object().activeSelf());
    loader->forceInstantUpdateAtPos();
    EXPECT_EQ(loader->chunksInUse().size(), shown) << "the loader fills its square again from the same views";
}

} // namespace
} // namespace fm::test

#include "world/grid/ItemOnTopManager.h"

namespace fm::test {
namespace {

TEST_F(WorldTest, ItemsOnTopOfAChunkAreOnlyThoseOnIslandObjectsThatTakeThem) {
    auto* manager = Scene::current().create("OnTop")->add<ItemOnTopManager>();
    TileObjectSettings* table = nullptr;
    for (auto& row : world->allObjectSettings)
        if (row.inert && !table) table = &row;
    ASSERT_TRUE(table);
    table->inert = false;
    table->placedPositions = {vec3(-0.4f, 0.8f, 0), vec3(0.4f, 0.8f, 0)};
    world->onTileMap(23, 21) = table->tileObjectId;
    world->onTileMap(25, 21) = 0; // takes nothing on top
    const ItemOnTop onTable{23, 21, -1, -1, 0, 5, 0, 0}, inHouse{23, 21, 4, 4, 0, 6, 0, 0},
        onOther{25, 21, -1, -1, 0, 7, 0, 0}, elsewhere{53, 21, -1, -1, 0, 8, 0, 0};
    manager->onTopItems = {inHouse, onOther, onTable, elsewhere};
    EXPECT_EQ(world->getItemsOnTopInChunk(20, 20), (std::vector<ItemOnTop>{onTable}));
    EXPECT_TRUE(world->chunkHasItemsOnTop(20, 20));
    EXPECT_FALSE(world->chunkHasItemsOnTop(30, 20));
    EXPECT_TRUE(world->getItemsOnTopInChunk(-10, 20).empty()) << "an origin off the map holds nothing";
}

} // namespace
} // namespace fm::test
