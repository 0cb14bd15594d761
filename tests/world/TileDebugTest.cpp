// The developer overlay's lines for a tile, read from fresh grids.
#include "WorldFixture.h"

#include "world/terrain/TileDebug.h"

namespace fm::test {
namespace {

TEST_F(WorldTest, TheTileOverlayNamesGroundsMoundsPensAndChangedLayers) {
    const int x = 400, y = 300;
    // A brick path laid over grass shows both names; bare ground has nothing under it.
    world->tileTypeMap(x, y) = 6;
    world->tileTypeStatusMap(x, y) = 1;
    world->tileTypeMap(x + 1, y) = 1;
    world->tileTypeStatusMap(x + 1, y) = -1;
    // A mound with no record is a find still to be made; the tile also lies in a pen.
    world->onTileMap(x, y) = 30;
    world->fencedOffMap(x, y) = 5;
    TileDebug::Lines path = TileDebug::describe(x, y, x, y);
    EXPECT_NE(path.tileType.find("Brick path"), std::string::npos) << path.tileType;
    EXPECT_NE(path.tileType.find("Under Tile: [1] <color=yellow>Grass"), std::string::npos) << path.tileType;
    EXPECT_NE(path.tileStatus.find("Buried item to be generated!"), std::string::npos) << path.tileStatus;
    EXPECT_NE(path.bytes.find("GroupId = 5"), std::string::npos) << path.bytes;
    EXPECT_EQ(path.title, "Debug | [400,300] =30");
    const TileDebug::Lines bare = TileDebug::describe(x + 1, y, x + 1, y);
    EXPECT_NE(bare.tileType.find("<color=red>Nothing Under</color>"), std::string::npos) << bare.tileType;
    EXPECT_NE(bare.onTileId.find("Empty Tile"), std::string::npos);
    EXPECT_NE(bare.bytes.find("No."), std::string::npos);

    // A chunk whose only change is its water reads "Changed" with the water mark alone.
    EXPECT_EQ(bare.chunkChangeText, "No Change");
    world->waterChunkHasChanged(x, y);
    EXPECT_EQ(TileDebug::describe(x, y, x, y).chunkChangeText, "Changed [<color=green>Water</color>]");
    // Off the map there is nothing to describe.
    EXPECT_TRUE(TileDebug::describe(1000, 5, 0, 0).title.empty());
}

} // namespace
} // namespace fm::test
