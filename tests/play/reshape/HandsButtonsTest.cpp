// What one press of a button does to the things in front of the host's own player: Interact on a chest
// opens it and nothing else, and the other button empties what is set into an object before it takes
// the object itself.
#include "WorkStage.h"

#include "items/catalogue/Inventory.h"
#include "items/containers/ChestWindow.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectSettings.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

// One press of Interact does one thing: a chest in front opens, and the ripe plant beside it, which the
// tiles around the player would offer next, is left alone.
TEST(HandsButtons, InteractOnAChestOpensItAndLeavesTheRipePlantBesideIt) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 chest = grassWithRoomWest(stage.dock() + ivec2(0, 8));
    ASSERT_NE(chest, ivec2(-1));
    const ivec2 plant = chest + ivec2(0, 1);
    const int tomato = ObjectTables::objectId("blushTomatoCrop");
    ASSERT_GE(tomato, 0);
    const int last = w.allObjectSettings[static_cast<std::size_t>(tomato)].growthStages - 1;
    w.onTileChunkHasChanged(chest.x, chest.y);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("woodenChestPlaced"), chest.x, chest.y);
    w.tileTypeMap(plant.x, plant.y) = 8;
    w.tileTypeChunkHasChanged(plant.x, plant.y);
    sharer.RpcUpdateOnTileObject(tomato, plant.x, plant.y);
    sharer.RpcGiveOnTileStatus(last, plant.x, plant.y);
    stage.game().step(3);
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), chest));
    ASSERT_EQ(w.onTileStatusMap(plant.x, plant.y), last);
    stage.game().press("f", 30);
    ASSERT_TRUE(stage.game().waitFor([&] { return ChestWindow::chests->chestWindowOpen; }, 120));
    stage.game().step(30);
    EXPECT_EQ(w.onTileStatusMap(plant.x, plant.y), last) << "the plant was not picked";
    EXPECT_FALSE(w.checkTileClientLock(plant.x, plant.y));
    ChestWindow::chests->closeChestInWindow();
}

// The other button on a flower bed with a flower in it takes the flower out and leaves the bed; the
// next press takes the emptied bed.
TEST(HandsButtons, PickingUpAPlantedFlowerBedTakesTheFlowerOutFirstThenTheBed) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const Frame& frame = stage.frame;
    const ivec2 bed = grassWithRoomWest(stage.dock() + ivec2(3, 0));
    ASSERT_NE(bed, ivec2(-1));
    const int bedId = ObjectTables::objectId("flowerBedPlaced");
    w.onTileChunkHasChanged(bed.x, bed.y);
    NetworkMapSharer::Instance->RpcUpdateOnTileObject(bedId, bed.x, bed.y);
    NetworkMapSharer::Instance->RpcGiveOnTileStatus(2, bed.x, bed.y); // an ember lily in it
    stage.game().step(3);
    ASSERT_TRUE(standWestOf(frame, stage.player(), bed));
    const int lily = Inventory::instance()->idOfKey("emberLilyFlower");
    const auto liliesOnGround = [&] {
        return std::count_if(w.itemsOnGround.begin(), w.itemsOnGround.end(),
                             [&](const Ref<DroppedItem>& d) { return d && d->myItemId.get() == lily; });
    };
    stage.game().press("e");
    ASSERT_TRUE(stepUntil(
        frame, [&] { return w.onTileStatusMap(bed.x, bed.y) == 0; }, 120));
    EXPECT_EQ(w.onTileMap(bed.x, bed.y), bedId) << "the bed stays";
    EXPECT_TRUE(stepUntil(
        frame, [&] { return liliesOnGround() == 1; }, 60));
    stage.game().step(10);
    stage.game().press("e");
    EXPECT_TRUE(stepUntil(
        frame, [&] { return w.onTileMap(bed.x, bed.y) == -1; }, 120))
        << "the emptied bed comes up on the next press";
    EXPECT_EQ(liliesOnGround(), 1) << "nothing more of the flower";
}

} // namespace
} // namespace fm::test
