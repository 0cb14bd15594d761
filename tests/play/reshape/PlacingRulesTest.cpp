// The rules under placing, on the shipped island: how far a bridge reaches, what a felled tree drops by
// its stage, a pen with a gap that stays open, and the calls of a bad peer that must change nothing.
#include "WorkStage.h"

#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/edits/TileEdits.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

struct Rules : ::testing::Test {
    FaultWatch faults;
    WorkStage stage;
    WorldManager* w = nullptr;
    ivec2 site{-1};

    void SetUp() override {
        ASSERT_TRUE(stage.ready());
        w = WorldManager::instance();
        const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
        site = findTile(dock + ivec2(10, 10), [&](ivec2 t) { return w->heightMap(t.x, t.y) >= 1; });
        ASSERT_NE(site, ivec2(-1));
        // The stage: a dry, empty, level yard at height 2.
        for (int dx = -1; dx < 20; ++dx)
            for (int dy = -1; dy < 8; ++dy) {
                const int x = site.x + dx, y = site.y + dy;
                w->heightMap(x, y) = 2;
                w->onTileMap(x, y) = -1;
                w->waterMap(x, y) = false;
                w->placeFenceInChunk(x, y);
                w->onTileChunkHasChanged(x, y);
            }
    }
    void run(int frames) { stage.game().step(frames); }
    int liveDrops() const {
        int n = 0;
        for (const auto& drop : w->itemsOnGround) n += drop ? 1 : 0;
        return n;
    }
};

TEST_F(Rules, ABridgeReachesTheFirstBankAtItsOwnHeightWithinFifteenTiles) {
    struct Case {
        int water, length;
        bool fits;
    };
    // Water tiles lowered in a row east of the start, the length measured, whether a bridge fits.
    const Case cases[] = {{0, 3, true}, {1, 3, true}, {3, 5, true}, {13, 15, true}, {14, 16, false}};
    const auto& bridge = w->allObjectSettings[static_cast<std::size_t>(ObjectTables::objectId("plankBridge"))];
    int row = 0;
    for (const Case& c : cases) {
        const ivec2 start = site + ivec2(0, row++);
        for (int i = 1; i <= c.water; ++i) w->heightMap(start.x + i, start.y) = -1;
        EXPECT_EQ(TileObjectSettings::CheckBridgeLength(start.x, start.y, 1, 0), c.length) << c.water;
        EXPECT_EQ(bridge.checkIfBridgeCanBePlaced(start.x, start.y, 4), c.fits) << c.water;
    }
    // Toward the margin a walk gives up; a higher tile in the span refuses; rotation 2 starts it back.
    EXPECT_EQ(TileObjectSettings::CheckBridgeLength(994, 500, 1, 0), 20);
    const ivec2 high = site + ivec2(0, 5);
    w->heightMap(high.x + 1, high.y) = -1;
    w->heightMap(high.x + 2, high.y) = 4;
    w->heightMap(high.x + 3, high.y) = -1;
    EXPECT_FALSE(bridge.checkIfBridgeCanBePlaced(high.x, high.y, 4));
    // The row with 3 water tiles, seen from its far bank facing -x.
    EXPECT_TRUE(bridge.checkIfBridgeCanBePlaced(site.x + 4, site.y + 2, 2));
    EXPECT_EQ(bridge.placeBridgeTiledObject(site.x + 4, site.y + 2, 2, 5), ivec2(site.x, site.y + 2));
    EXPECT_EQ(w->rotationMap(site.x, site.y + 2), 4);
    EXPECT_EQ(w->onTileStatusMap(site.x, site.y + 2), 5);
}

TEST_F(Rules, AFelledTreeDropsMoreTheOlderItIsAndAPlacedThingGivesItselfBack) {
    const int oak = ObjectTables::objectId("fenOak");
    for (int stage = 0; stage < 4; ++stage) {
        const ivec2 t = site + ivec2(2 * stage, 0);
        w->onTileMap(t.x, t.y) = oak;
        const int before = liveDrops();
        edits::onDeathServer(oak, t.x, t.y, stage);
        run(2);
        EXPECT_EQ(liveDrops() - before, stage) << "stage " << stage;
    }
    // A status past the last stage counts as the last.
    const int before = liveDrops();
    edits::onDeathServer(oak, site.x, site.y + 3, 40);
    run(2);
    EXPECT_EQ(liveDrops() - before, 3);
    // A walk piece taken up gives back the item that laid it.
    const int walk = ObjectTables::objectId("boardWalk");
    const int kept = liveDrops();
    edits::onDeathServer(walk, site.x, site.y + 5, -1);
    run(2);
    ASSERT_EQ(liveDrops() - kept, 1);
    EXPECT_EQ(w->itemsOnGround.back()->myItemId.get(), Inventory::instance()->idOfKey("plankWalkPiece"));
}

TEST_F(Rules, APenWithAGapStaysOpenAndBadCallsChangeNothing) {
    auto& sharer = *NetworkMapSharer::Instance;
    const int fence = ObjectTables::objectId("driftwoodFence");
    const ivec2 pen = site + ivec2(8, 1);
    for (int dx = 0; dx < 4; ++dx)
        for (int dy = 0; dy < 4; ++dy)
            if ((dx == 0 || dx == 3 || dy == 0 || dy == 3) && !(dx == 3 && dy == 2))
                sharer.RpcUpdateOnTileObject(fence, pen.x + dx, pen.y + dy);
    run(2);
    bool done = false;
    w->startRoutine([](WorldManager& world, bool& flag) -> Routine {
        co_await world.fenceCheck();
        flag = true;
    }(*w, done));
    for (int i = 0; i < 600 && !done; ++i) run(1);
    ASSERT_TRUE(done);
    for (const ivec2 in : {ivec2(1, 1), ivec2(2, 1), ivec2(1, 2), ivec2(2, 2)})
        EXPECT_EQ(w->fencedOffMap(pen.x + in.x, pen.y + in.y), 0) << in.x << "," << in.y;
    EXPECT_EQ(w->fencedOffMap(pen.x, pen.y), 1);

    // Calls that name no bridge, bad lengths, or an object that is not there leave the grids alone.
    const ivec2 t = site + ivec2(0, 6);
    const int bridge = ObjectTables::objectId("plankBridge");
    const int edge = w->onTileMap(998, t.y);
    sharer.RpcPlaceBridgeTiledObject(fence, t.x, t.y, 4, 5);
    sharer.RpcPlaceBridgeTiledObject(bridge, t.x, t.y, 4, 40);
    sharer.RpcPlaceBridgeTiledObject(bridge, t.x, t.y, 0, 5);
    sharer.RpcPlaceBridgeTiledObject(bridge, 998, t.y, 4, 5);
    sharer.RpcRemoveMultiTiledObject(bridge, pen.x, pen.y, 4);
    run(3);
    for (int dx = 0; dx < 5; ++dx) EXPECT_EQ(w->onTileMap(t.x + dx, t.y), -1) << dx;
    EXPECT_EQ(w->onTileMap(998, t.y), edge);
    EXPECT_EQ(w->onTileMap(pen.x, pen.y), fence);
}

} // namespace
} // namespace fm::test
