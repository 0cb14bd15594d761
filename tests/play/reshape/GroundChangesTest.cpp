// What the host makes of a request to change a tile's ground: which ground is kept under a covering,
// which ground the tile ends with, and where a ground that holds an item gives it up.
#include "WorkStage.h"

#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "support/FaultWatch.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileTypes.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(GroundChanges, TheHostKeepsTheGroundUnderACoveringAndGivesUpWhatAGroundHolds) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const int coin = Inventory::instance()->idOfKey("seaWornCoin");
    ASSERT_GE(coin, 0);
    const int grass = TileTypes::Grass, sand = TileTypes::Sand, path = TileTypes::BrickPath;
    // In the last case grass holds a coin, as a ground that gives something back when it is taken up
    // (a path its stones): a ground that gives something up is never kept under what replaces it.
    TileTypes& grassRow = w.tileTypes[static_cast<std::size_t>(grass)];
    const TileTypes plainGrass = grassRow;

    struct Case {
        const char* what;
        int ground, keptBefore, requested;
        bool grassHoldsACoin;
        int endsWith, keptAfter;
        bool coinDropped;
    };
    const Case cases[] = {
        {"a path on grass keeps the grass under it", grass, -1, path, false, path, grass, false},
        {"digging the path brings the grass back", path, grass, TileTypes::Dirt, false, grass, grass, false},
        {"a floor over a path keeps what lies under both", path, grass, TileTypes::CementPath, false,
         TileTypes::CementPath, grass, false},
        {"glinting sand dug up gives its coin and the sand comes back", BuriedManager::kGlintingSand, sand,
         TileTypes::Dirt, false, sand, sand, true},
        {"a ground that holds an item is not kept: its own kept ground comes back", grass, sand, path, true, sand, sand,
         true},
    };
    std::vector<ivec2> used;
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        const ivec2 tile = grassWithRoomWest(WorkStage::dock(), used);
        ASSERT_NE(tile, ivec2(-1));
        used.push_back(tile);
        ASSERT_TRUE(standWestOf(stage.frame, stage.player(), tile));
        holdItem("emptyShovel");
        stage.game().step(2);
        grassRow.dropOnChange = c.grassHoldsACoin ? "seaWornCoin" : "";
        w.tileTypeMap(tile.x, tile.y) = c.ground;
        w.tileTypeStatusMap(tile.x, tile.y) = c.keptBefore;
        const std::size_t dropsBefore = w.itemsOnGround.size();
        CharInteract::local()->hostChangeTileType(c.requested, tile.x, tile.y);
        if (c.coinDropped) {
            ASSERT_EQ(w.itemsOnGround.size(), dropsBefore + 1);
            const DroppedItem* drop = w.itemsOnGround.back().get();
            EXPECT_EQ(drop->myItemId.get(), coin);
            EXPECT_EQ(drop->object().position(),
                      vec3(2.0f * tile.x, static_cast<float>(w.heightMap(tile.x, tile.y)), 2.0f * tile.y))
                << "it appears on the ground of its tile";
        } else {
            EXPECT_EQ(w.itemsOnGround.size(), dropsBefore);
        }
        EXPECT_TRUE(stepUntil(
            stage.frame, [&] { return w.tileTypeMap(tile.x, tile.y) != c.ground; }, 30));
        EXPECT_EQ(w.tileTypeMap(tile.x, tile.y), c.endsWith);
        EXPECT_EQ(w.tileTypeStatusMap(tile.x, tile.y), c.keptAfter);
    }
    grassRow = plainGrass;
}

} // namespace
} // namespace fm::test
