/*
 * Follows the ground from the choice of a tile's mesh up to the surface that players stand on.
 * TerrainPieces turns the pattern of lower neighbours into a piece and a variant, TerrainTile
 * applies this to the world's maps and remembers what it shows, and Chunk gathers ten by ten
 * tiles, merges them and shows the objects on them. ChunkLoader lays chunks round a viewer. The
 * world tests write the map layers first and then ask for a refresh, and where merging or
 * collision is involved they also run frames before looking.
 */
#include "WorldFixture.h"
#include "engine/physics/Physics.h"
#include "engine/render/Mesh.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"
#include "world/terrain/Chunk.h"
#include "world/terrain/ChunkLoader.h"
#include "world/terrain/TerrainPieces.h"
#include "world/terrain/TerrainTile.h"

#include <set>

namespace fm::test {
namespace {

TEST(TerrainPieces, ChoiceFollowsTheLowerNeighbours) {
    struct Case {
        LowerNeighbours lower;
        int piece;
    };
    LowerNeighbours allCorners;
    allCorners.ne = allCorners.nw = allCorners.sw = allCorners.se = true;
    LowerNeighbours westAndCorners;
    westAndCorners.w = westAndCorners.ne = westAndCorners.se = true;
    // The north-east corner is set although the east side beside it is lower; the piece is 40, the
    // one for two opposite sides.
    LowerNeighbours westEast;
    westEast.w = westEast.e = westEast.ne = true;
    LowerNeighbours westNorth;
    westNorth.w = westNorth.n = westNorth.se = true;
    LowerNeighbours all{true, true, true, true, true, true, true, true};
    const Case cases[] = {{{}, 10}, {allCorners, 0}, {westAndCorners, 24}, {westEast, 40}, {westNorth, 15}, {all, 41}};
    for (const auto& c : cases) EXPECT_EQ(TerrainPieces::pieceFor(c.lower), c.piece);
    // Every pattern of the eight neighbours picks one of the 47 used pieces, and each is reachable.
    std::set<int> seen;
    // The eight bits run through all 256 patterns. 47 is the number left when a corner matters
    // only while both sides beside it are level: 16 with no side lower, 16 with one, 8 with two
    // adjacent, 2 with two opposite, 4 with three and 1 with all four.
    for (int bits = 0; bits < 256; ++bits)
        seen.insert(TerrainPieces::pieceFor({(bits & 1) != 0, (bits & 2) != 0, (bits & 4) != 0, (bits & 8) != 0,
                                             (bits & 16) != 0, (bits & 32) != 0, (bits & 64) != 0, (bits & 128) != 0}));
    EXPECT_EQ(seen.size(), 47u);
    // No pattern leads to index 9, so the choice must never return it.
    EXPECT_FALSE(seen.count(9));
}

TEST(TerrainPieces, VariantsAndTheirAtlasCells) {
    EXPECT_EQ(TerrainPieces::variantFor(false, false, false, false), 0);
    EXPECT_EQ(TerrainPieces::variantOffset(0), vec2(1, 2));
    EXPECT_EQ(TerrainPieces::variantFor(true, true, true, true), 15);
    EXPECT_EQ(TerrainPieces::variantOffset(15), vec2(3, 7));
    EXPECT_EQ(TerrainPieces::variantFor(true, false, true, false), 5);
    // The variant is not a plain bit mask of the four arguments: counting the first as the lowest
    // bit, this call would give 12.
    EXPECT_EQ(TerrainPieces::variantFor(false, false, true, true), 13);
    // Every piece builds, with its top above the cliffs, and variants share one mesh.
    for (int piece = 0; piece < TerrainPieces::pieceCount; ++piece) {
        auto mesh = TerrainPieces::mesh(piece, 3);
        // Sub-mesh 0 is the top and sub-mesh 1 the cliffs. The assertion stops the test before the
        // indexing below could run past the end.
        ASSERT_EQ(mesh->subMeshCount(), 2) << piece;
        EXPECT_FALSE(mesh->subMeshes[0].empty()) << piece;
        // Asking again gives the same object, so a change made to a mesh through one holder would
        // show wherever that piece is used.
        EXPECT_EQ(mesh.get(), TerrainPieces::mesh(piece, 3).get());
    }
    EXPECT_TRUE(TerrainPieces::mesh(10, 0)->subMeshes[1].empty()) << "the flat piece has no cliffs";
    EXPECT_FALSE(TerrainPieces::mesh(41, 0)->subMeshes[1].empty());
}

TEST_F(WorldTest, TilesChooseOnlyWhenTheirBlockChanges) {
    world->tileTypeMap.fill(1);
    world->heightMap.fill(2);
    TerrainTile tile;
    EXPECT_TRUE(tile.refreshTile(*world, 50, 50));
    EXPECT_EQ(tile.showingMesh, 10);
    EXPECT_EQ(tile.showingVariant, 0);
    EXPECT_FALSE(tile.refreshForNeighbours(*world)) << "nothing changed, nothing chosen";
    // Only the western cell of the three by three block changes, which is enough for the tile to
    // choose again.
    world->heightMap(49, 50) = 1;
    EXPECT_TRUE(tile.refreshForNeighbours(*world));
    EXPECT_EQ(tile.showingMesh, 23) << "west side lower, its far corners level";
    // The same ground one step lower all round reads as other ground...
    world->heightMap.fill(1);
    world->heightMap(50, 50) = 2;
    tile.refreshTile(*world, 50, 50);
    // All four sides count as other ground although the type is the same everywhere, so variantFor
    // gets four trues and gives 15.
    EXPECT_EQ(tile.showingVariant, 15);
    // ...and the mowed form of a ground counts as that ground.
    world->heightMap.fill(2);
    // The neighbours now have another type number than the middle tile, but the table links the
    // two as one ground. Heights are level again, so that only the type could make a difference.
    world->tileTypeMap.fill(world->tileTypes[1].mowedVariation);
    world->tileTypeMap(50, 50) = 1;
    tile.refreshTile(*world, 50, 50);
    EXPECT_EQ(tile.showingVariant, 0);
}

TEST_F(WorldTest, RingTilesAndOpenSeaShowOceanFloor) {
    world->heightMap.fill(5);
    TerrainTile tile;
    // These are cells on the map's outermost ring, where 0 and 999 are the first and last index.
    // The height of 5 written above is ignored there.
    for (ivec2 at : {ivec2(0, 40), ivec2(40, 999), ivec2(999, 0)}) {
        tile.refreshTile(*world, at.x, at.y);
        EXPECT_EQ(tile.showingHeight, -2);
        EXPECT_TRUE(tile.showingWater);
        // The water height is measured from the tile's floor: -2 + 3 puts the surface at 1.
        EXPECT_EQ(tile.waterHeight, 3.0f) << "the surface stays at height 1";
        EXPECT_FALSE(tile.refreshForNeighbours(*world)) << "ring tiles never read neighbours off the map";
    }
    // A position off the map must give sea floor without any map cell being read for it.
    tile.refreshTile(*world, -5, 10);
    EXPECT_EQ(tile.showingHeight, -2);
    tile.refreshTile(*world, 40, 40);
    EXPECT_EQ(tile.showingHeight, 5) << "re-aimed from the sea it chooses afresh";
}

TEST_F(WorldTest, EditedTilesRefreshTheirShownChunk) {
    Object* viewer = Scene::current().create("Viewer");
    // Tiles stand two units apart, so 1001 falls at tile 500, just inside the chunk that starts
    // there.
    viewer->setPosition({1001, 10, 1001});
    auto* loader = viewer->add<ChunkLoader>();
    loader->chunkViewDistance = 1;
    // Lays the chunks within the call, so they can be inspected before any frame has run.
    loader->forceInstantUpdateAtPos();
    ASSERT_EQ(loader->chunksInUse().size(), 4u);
    Chunk* shown = nullptr;
    for (Chunk* chunk : loader->chunksInUse())
        if (chunk->showingChunkX == 500 && chunk->showingChunkY == 500) shown = chunk;
    ASSERT_TRUE(shown);
    world->heightMap(505, 507) = 4;
    // Writing the map does not redraw anything by itself. The tile is queued here, by its own
    // position and not its chunk's corner, and the next frame works the queue off.
    world->addToChunksToRefreshList(505, 507);
    Engine::frame(1.0f / 60);
    // Tiles are stored row by row: (505, 507) lies 5 across and 7 up in the chunk at (500, 500),
    // so its index is 7 * 10 + 5 = 75.
    EXPECT_EQ(shown->tiles[75].showingHeight, 4);
    EXPECT_TRUE(world->chunksToRefresh.empty());
}

TEST_F(WorldTest, TheShownViewOfATileIsNeverAMound) {
    const int oak = ObjectTables::objectId("fenOak");
    world->onTileMap(503, 503) = oak;
    // Both objects are on the map before the loader lays its chunks, so the chunk finds them as it
    // is first shown.
    world->onTileMap(504, 503) = 30; // a buried item's mound
    Object* viewer = Scene::current().create("Viewer");
    viewer->setPosition({1001, 10, 1001});
    auto* loader = viewer->add<ChunkLoader>();
    loader->chunkViewDistance = 1;
    loader->forceInstantUpdateAtPos();
    Chunk* chunk = nullptr;
    for (Chunk* shown : loader->chunksInUse())
        if (shown->showingChunkX == 500 && shown->showingChunkY == 500) chunk = shown;
    ASSERT_TRUE(chunk);
    // viewAt takes offsets within the chunk, so tile 503 is 3 here, while findTileObjectInUse
    // takes map positions.
    ASSERT_TRUE(chunk->viewAt(3, 3));
    ASSERT_TRUE(chunk->viewAt(4, 3)) << "the mound is shown";
    EXPECT_EQ(world->findTileObjectInUse(503, 503), chunk->viewAt(3, 3));
    EXPECT_EQ(world->findTileObjectInUse(504, 503), nullptr) << "but never updated in place";
    // A tile with no object gives null as well, so a null result does not tell a mound from bare
    // ground.
    EXPECT_EQ(world->findTileObjectInUse(505, 503), nullptr);
}

TEST_F(WorldTest, ChunksCountTheirRiverAndSeaTiles) {
    Chunk* chunk = Scene::current().create("Chunk")->add<Chunk>();
    world->waterMap(300, 300) = true;
    world->tileTypeMap(300, 300) = 3; // sea
    world->waterMap(301, 300) = true;
    world->tileTypeMap(301, 300) = 2; // river
    world->onTileMap(305, 305) = 527; // a fountain sounds like a river
    world->onTileMap(306, 305) = 527;
    world->onTileMap(307, 305) = 527;
    chunk->setChunkAndRefresh(300, 300, true);
    EXPECT_EQ(chunk->oceanTilesOnChunk, 1);
    // The river tile counts 1 and the three fountains 51 together: two add 25 each and one only 1.
    // The sea tile is left to the other counter.
    EXPECT_EQ(chunk->waterTilesOnChunk, 1 + 25 + 25 + 1);
    // A chunk wholly off the map counts each of its 100 tiles as sea and none as river.
    chunk->setChunkAndRefresh(-10, -10, true);
    EXPECT_EQ(chunk->oceanTilesOnChunk, 100);
    EXPECT_EQ(chunk->waterTilesOnChunk, 0);
}

// A view sent out to open sea and back to the chunk it showed before must choose its pieces again
// and show that chunk's objects again; while at sea it holds no object views at all.
TEST_F(WorldTest, ViewReAimedFromOpenSeaAtItsEarlierChunkShowsItAgain) {
    const int oak = ObjectTables::objectId("fenOak");
    ASSERT_GE(oak, 0);
    world->heightMap.fill(3);
    world->tileTypeMap.fill(1);
    world->onTileMap(505, 503) = oak;
    // Counts the views present in the scene; one that has been given back must not be among them.
    const auto shownViews = [] { return Scene::current().findObjectsOfType<TileObjectView>().size(); };
    Chunk* chunk = Scene::current().create("Chunk")->add<Chunk>();
    chunk->setChunkAndRefresh(500, 500, false);
    ASSERT_EQ(shownViews(), 1u);
    // Sea is reached once by a partial and once by a full refresh, but the way back is partial
    // both times. That is the delicate case: position and map data equal what the tiles chose from
    // before, so a plain comparison would find nothing to do.
    for (bool full : {false, true}) {
        chunk->setChunkAndRefresh(1000, 500, full);
        EXPECT_TRUE(chunk->showsOpenSea());
        EXPECT_EQ(shownViews(), 0u) << "open sea holds no objects";
        chunk->refreshChunk();
        EXPECT_EQ(shownViews(), 0u) << "an object refresh at sea shows nothing of the old chunk";
        // Index 35 is 3 * 10 + 5, the oak's own tile at (505, 503).
        EXPECT_EQ(chunk->tiles[35].showingHeight, -2);
        chunk->setChunkAndRefresh(500, 500, false);
        EXPECT_FALSE(chunk->showsOpenSea());
        EXPECT_EQ(chunk->tiles[35].showingHeight, 3) << "back on its earlier chunk it chooses again";
        EXPECT_EQ(chunk->tiles[35].showingMesh, TerrainPieces::flatPiece);
        EXPECT_EQ(shownViews(), 1u) << "and shows that chunk's object again";
    }
}

// Water can come and go on a tile whose height and ground stay (a channel filling up): the refresh must
// still merge, or the water plane shown would not follow the water layer.
TEST_F(WorldTest, WaterAloneChangingOnATileMergesTheChunkAgain) {
    world->heightMap.fill(0);
    world->tileTypeMap.fill(2);
    Chunk* chunk = Scene::current().create("Chunk")->add<Chunk>();
    chunk->setChunkAndRefresh(300, 300, true);
    // Merging at once gives a settled triangle count to compare with.
    chunk->mergeNow();
    const int dry = chunk->trianglesShown();
    world->waterMap(305, 305) = true;
    chunk->refreshChunk();
    EXPECT_TRUE(chunk->tiles[55].showingWater);
    // mergeNow is left out on purpose here: the refresh itself has to ask for the merge, which is
    // then done in the following frames.
    Engine::frame(1.0f / 60);
    Engine::frame(1.0f / 60);
    // The water plane of one tile is a square, hence two triangles more.
    EXPECT_EQ(chunk->trianglesShown(), dry + 2) << "the new water plane is drawn";
    world->waterMap(305, 305) = false;
    chunk->refreshChunk();
    Engine::frame(1.0f / 60);
    Engine::frame(1.0f / 60);
    EXPECT_EQ(chunk->trianglesShown(), dry) << "and taken away again";
}

TEST_F(WorldTest, PlayersStandOnAShownChunkAndKeepStandingWhileItMergesAgain) {
    world->heightMap.fill(3);
    world->tileTypeMap.fill(1);
    world->waterMap(204, 305) = true;
    world->heightMap(204, 305) = -1;
    Chunk* chunk = Scene::current().create("Chunk")->add<Chunk>();
    chunk->setChunkAndRefresh(200, 300, true);
    chunk->mergeNow();
    Engine::frame(1.0f / 60);
    // Tile centres lie at twice the tile position, so this point is above the middle of tile (203,
    // 306).
    const vec3 above{2 * 203.0f, 20, 2 * 306.0f};
    RaycastHit hit;
    // Triggers are ignored so that only solid ground can stop the ray.
    ASSERT_TRUE(Physics::raycast(above, {0, -1, 0}, hit, 50, ~0u, Triggers::Ignore));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f);
    // Raise a tile and merge again: the old ground holds until the new one takes over.
    world->heightMap(203, 306) = 5;
    chunk->refreshChunk();
    chunk->mergeNow();
    ASSERT_TRUE(Physics::raycast(above, {0, -1, 0}, hit, 50, ~0u, Triggers::Ignore));
    EXPECT_NEAR(hit.point.y, 3.0f, 1e-3f) << "the previous shape still collides this frame";
    // Time for the new shape to take over. Dropping the old one at the merge instead would leave a
    // moment with nothing to stand on.
    Engine::frame(1.0f / 60);
    Engine::frame(1.0f / 60);
    ASSERT_TRUE(Physics::raycast(above, {0, -1, 0}, hit, 50, ~0u, Triggers::Ignore));
    EXPECT_NEAR(hit.point.y, 5.0f, 1e-3f);
    // The water plane is a volume at height 1 over its tile.
    ASSERT_TRUE(Physics::raycast({2 * 204.0f, 20, 2 * 305.0f}, {0, -1, 0}, hit, 50, ~0u, Triggers::Hit));
    EXPECT_NEAR(hit.point.y, 1.0f, 1e-3f);
    // Swimmers float on a solid copy of the surface; everything else sinks to the bed.
    const unsigned notSwimFloor = ~(1u << Chunk::swimFloorLayer());
    ASSERT_TRUE(Physics::raycast({2 * 204.0f, 20, 2 * 305.0f}, {0, -1, 0}, hit, 50, notSwimFloor, Triggers::Ignore));
    EXPECT_NEAR(hit.point.y, -1.0f, 1e-3f) << "the pond's bed lies under the water";
}

} // namespace
} // namespace fm::test
