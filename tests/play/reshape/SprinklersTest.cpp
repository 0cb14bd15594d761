// Sprinklers, tanks and silos through a real day change on the host: a sprinkler with a tank in reach
// waters its tilled square and sprays through the morning, one without a tank leaves its square dry,
// and a silo tops up the troughs around it in area order until it runs out.
#include "WorkStage.h"

#include "generation/island/GenerateMap.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"
#include "world/sprinklers/SprinklerTile.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(Sprinklers, ATankReachesOneTileFurtherTowardLargerTiles) {
    SprinklerRules tank;
    tank.horizontalSize = 3;
    tank.verticlSize = 3;
    struct Case {
        int tx, ty, x, y;
        bool reaches;
    };
    for (const Case c : {Case{10, 10, 14, 10, true}, Case{10, 10, 6, 10, false}, Case{10, 10, 7, 10, true},
                         Case{10, 10, 13, 14, true}, Case{10, 10, 13, 15, false}, Case{10, 10, 10, 6, false}})
        EXPECT_EQ(SprinklerTile::tankReaches(tank, c.tx, c.ty, c.x, c.y), c.reaches)
            << c.tx << "," << c.ty << " to " << c.x << "," << c.y;
}

TEST(Sprinklers, AfterADayChangeATankedSprinklerWatersItsSquareAndASiloFillsTroughs) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;

    const auto put = [&](int id, ivec2 t, int status) {
        w.onTileMap(t.x, t.y) = id;
        w.onTileStatusMap(t.x, t.y) = status;
        w.onTileChunkHasChanged(t.x, t.y);
        w.addToChunksToRefreshList(t.x, t.y);
    };
    // Dry tilled squares round two brass sprinklers (reach 2); only the first has a tank beside it.
    const int brass = ObjectTables::objectId("brassSprinkler"), tank = ObjectTables::objectId("waterTankPlaced");
    const ivec2 watered = grassWithRoomWest(stage.dock() + ivec2(4, 0));
    const ivec2 dry = grassWithRoomWest(watered + ivec2(40, 0));
    ASSERT_NE(watered, ivec2(-1));
    ASSERT_NE(dry, ivec2(-1));
    std::vector<ivec2> square, drySquare;
    for (int i = -2; i <= 2; ++i)
        for (int j = -2; j <= 2; ++j) {
            if (i == 0 && j == 0) continue;
            for (auto [centre, list] : {std::pair{watered, &square}, {dry, &drySquare}}) {
                const ivec2 t = centre + ivec2(i, j);
                w.tileTypeMap(t.x, t.y) = 7;
                w.tileTypeStatusMap(t.x, t.y) = 7;
                w.tileTypeChunkHasChanged(t.x, t.y);
                put(-1, t, -1);
                list->push_back(t);
            }
        }
    put(brass, watered, 0);
    put(brass, dry, 0);
    put(tank, watered + ivec2(-4, 0), 0);

    // A silo holding two scoops and three empty troughs in reach.
    const int silo = ObjectTables::objectId("feedSiloPlaced"), trough = ObjectTables::objectId("feedTroughPlaced");
    const ivec2 store = dry + ivec2(30, 0);
    const std::vector<ivec2> troughs = {store + ivec2(-2, 0), store + ivec2(1, -1), store + ivec2(3, 2)};
    put(silo, store, 2);
    for (const ivec2 t : troughs) put(trough, t, 0);

    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), watered + ivec2(-1, 1)));
    // The night's pass runs early in the day change, with the clock held at the new morning.
    const int days = sharer.daysChanged;
    w.nextDay();
    ASSERT_TRUE(stepUntil(
        stage.frame, [&] { return w.onTileStatusMap(watered.x, watered.y) == 1; }, 3000));
    EXPECT_EQ(sharer.daysChanged, days) << "the day change is still under way";
    const int hour = RealWorldTimeLight::time->currentHour.get();
    ASSERT_TRUE(SprinklerTile::morningHour(hour)) << "the day starts at " << hour;

    EXPECT_EQ(w.onTileStatusMap(watered.x, watered.y), 1);
    EXPECT_EQ(w.onTileStatusMap(dry.x, dry.y), 0);
    // Ground that went back overnight is wetted again within the morning's quarter-second rounds.
    EXPECT_TRUE(stepUntil(
        stage.frame,
        [&] {
            for (const ivec2 t : square)
                if (w.tileTypeMap(t.x, t.y) != 8) return false;
            return true;
        },
        60));
    for (const ivec2 t : drySquare) EXPECT_NE(w.tileTypeMap(t.x, t.y), 8) << t.x << "," << t.y;
    EXPECT_TRUE(w.hasSquareBeenWatered(vec3(2.0f * square[0].x + 0.5f, 0, 2.0f * square[0].y + 0.9f)));
    // World (-1.5, 3.9) lies over tile (0, 1): both axes truncate toward zero before halving.
    const int corner = w.tileTypeMap(0, 1);
    w.tileTypeMap(0, 1) = 13;
    EXPECT_TRUE(w.hasSquareBeenWatered(vec3(-1.5f, 0, 3.9f)));
    w.tileTypeMap(0, 1) = 12;
    EXPECT_FALSE(w.hasSquareBeenWatered(vec3(-1.5f, 0, 3.9f)));
    w.tileTypeMap(0, 1) = corner;

    EXPECT_EQ(w.onTileStatusMap(troughs[0].x, troughs[0].y), 1);
    EXPECT_EQ(w.onTileStatusMap(troughs[1].x, troughs[1].y), 1);
    EXPECT_EQ(w.onTileStatusMap(troughs[2].x, troughs[2].y), 0);
    EXPECT_EQ(w.onTileStatusMap(store.x, store.y), 0);

    // The shown sprinkler sprays through the morning and stops, writing 0, once it is over.
    TileObjectView* view = w.findTileObjectInUse(watered.x, watered.y);
    ASSERT_NE(view, nullptr);
    SprinklerTile* spray = view->object().get<SprinklerTile>();
    ASSERT_NE(spray, nullptr);
    // It starts once the day change has run its course, which spans frames (the night's fence sweep among them).
    EXPECT_TRUE(stepUntil(
        stage.frame, [&] { return spray->routineRunning; }, 900));
    RealWorldTimeLight::time->currentHour = 9;
    EXPECT_TRUE(stepUntil(
        stage.frame, [&] { return !spray->routineRunning; }, 200));
    EXPECT_EQ(w.onTileStatusMap(watered.x, watered.y), 0);
}

} // namespace
} // namespace fm::test
