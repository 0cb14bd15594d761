// Sitting on a toilet empties the stomach and sends every buff away but the rest of a good night; an
// ordinary chair leaves both alone. The player sits down with Interact, as anyone would.
#include "../player/PlayerStage.h"
#include "../reshape/ReshapeStage.h"

#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "player/status/StatusManager.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// One meal and one rest serve both seats, and the chair goes first because it must leave
// everything in place for the toilet to clear. Fullness 1 and speed level 1 therefore have to
// survive the chair before their drop to 0 can be put down to the toilet.
TEST(Toilet, SittingOnAToiletClearsFoodAndBuffsButNotTheRestAndAChairClearsNothing) {
    FaultWatch faults;
    PlayerStage stage(2026, false);
    ASSERT_TRUE(stage.ready());
    stage.shareWorld(10);
    Game& game = stage.game();
    const Frame frame = [&] { game.stepUnseen(); };
    StatusManager& status = *StatusManager::manage;
    CharMovement& player = stage.player();
    CharPickUp& seat = *player.get<CharPickUp>();
    WorldManager& w = *WorldManager::instance();
    const Inventory& pockets = *Inventory::instance();

    // Two seats side by side: a plain chair, and the compost toilet.
    const int chair = ObjectTables::objectId("pineChairPlaced"), toilet = ObjectTables::objectId("compostToiletPlaced");
    // The id becomes an unsigned index on the next line, where a negative one would turn into a
    // huge number, so the test stops here first.
    ASSERT_GE(toilet, 0);
    ASSERT_TRUE(w.allObjectSettings[static_cast<std::size_t>(toilet)].furniture.isToilet);
    const ivec2 first = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(first, ivec2(-1));
    const ivec2 second = grassWithRoomWest(first + ivec2(0, 3), {first});
    ASSERT_NE(second, ivec2(-1));
    for (auto [tile, id] : {std::pair{first, chair}, std::pair{second, toilet}}) {
        w.onTileMap(tile.x, tile.y) = id;
        w.rotationMap(tile.x, tile.y) = 1;
        w.onTileStatusMap(tile.x, tile.y) = 0;
        w.onTileChunkHasChanged(tile.x, tile.y);
    }
    // One refresh, centred on the first seat, comes after both tiles are written and their chunks
    // marked as changed.
    w.refreshAllChunksInUse(first.x, first.y);

    // These lambdas return nothing because ASSERT needs that; a failed one leaves only the lambda,
    // and the test body carries on.
    const auto eatAndRest = [&] {
        status.EatFoodAndAddStatus(*pockets.item(pockets.idOfKey("zippyFizz")));
        status.addBuff(BuffType::wellrested, 600, 1);
        game.stepUnseen(5);
        ASSERT_EQ(status.currentFullness, 1);
        ASSERT_EQ(status.getBuffLevel(BuffType::speedBuff), 1);
    };
    const auto sitOn = [&](ivec2 tile) {
        ASSERT_TRUE(standWestOf(frame, player, tile));
        game.press("f", 30);
        ASSERT_TRUE(game.waitForUnseen([&] { return seat.sitting; }, 60)) << "Interact sits down";
        // The extra 90 frames give a late effect time to show, which matters most for the chair,
        // where nothing may change.
        game.stepUnseen(90);
    };
    const auto standUp = [&] {
        game.press("e");
        ASSERT_TRUE(game.waitForUnseen([&] { return !seat.sitting; }, 90));
        game.stepUnseen(40);
    };

    eatAndRest();
    sitOn(first);
    EXPECT_EQ(status.currentFullness, 1) << "a chair is only a chair";
    EXPECT_EQ(status.getBuffLevel(BuffType::speedBuff), 1);
    standUp();

    sitOn(second);
    EXPECT_EQ(status.currentFullness, 0);
    EXPECT_EQ(status.getBuffLevel(BuffType::speedBuff), 0);
    EXPECT_EQ(status.getBuffLevel(BuffType::wellrested), 1) << "a good night's rest outlasts it";
    // The rest feeds this figure too, so it falls to 2 and not to 0 once the food is gone.
    EXPECT_EQ(status.staminaRegenFromFood, 2) << "only the rest's own bonus is left";
}

} // namespace
} // namespace fm::test
