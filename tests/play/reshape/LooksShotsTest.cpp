// Placed things that show their status, put down and used by hand on the host's island: a flower bed
// planted with a flower, a picture sign set to the item held up to it, a garden swing swaying empty
// and at rest under the player sitting in it, and a patch of glinting sand. Pictures of each are
// written under build/shots/ for a person to look at.
#include "WorkStage.h"

#include "interaction/CharPickUp.h"
#include "items/catalogue/Inventory.h"
#include "items/display/ItemSign.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "world/grid/BuriedManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ShowObjectOnStatusChange.h"
#include "world/objects/SwingingSeat.h"
#include "world/objects/TileObjectView.h"
#include "world/objects/TileTypes.h"

#include <gtest/gtest.h>

#include <cmath>

namespace fm::test {
namespace {

TEST(LooksShots, AFlowerBedASignASwingInUseAndGlintingSandByHand) {
    FaultWatch faults;
    WorkStage stage(true);
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const Inventory& catalogue = *Inventory::instance();
    const Frame& frame = stage.frame;
    const ivec2 dock = WorkStage::dock();
    const auto standSouthOf = [&](ivec2 t) { ASSERT_TRUE(fm::test::standSouthOf(frame, stage.player(), t)); };
    const auto put = [&](ivec2 t, const char* item, const char* object) {
        ASSERT_TRUE(putByHand(frame, stage.player(), t, item, object)) << item;
    };

    // The trees and rocks round the spots by the dock are cleared, so that nothing stands between the
    // camera and what is put down there.
    const ivec2 bed = grassWithRoomWest(dock + ivec2(3, 0));
    ASSERT_NE(bed, ivec2(-1));
    clearMaterials(bed + ivec2(-6, -8), bed + ivec2(15, 9));
    stage.game().step(3);

    // A flower bed, then an ember lily planted in it.
    put(bed, "flowerBed", "flowerBedPlaced");
    holdItem("emberLilyFlower", 3);
    pressUse(frame);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return w.onTileStatusMap(bed.x, bed.y) == 2; }, 120))
        << "the lily is the bed's second kind";
    stage.game().step(40);
    TileObjectView* bedView = w.findTileObjectInUse(bed.x, bed.y);
    ASSERT_TRUE(bedView);
    const auto* look = bedView->object().get<ShowObjectOnStatusChange>();
    ASSERT_TRUE(look && look->hasFlowers);
    EXPECT_EQ(look->hasFlowers->showing, 2);
    EXPECT_TRUE(stage.game().screenshot("looks_flower_bed"));

    // A picture sign beside it, set to the sun cup held up to it.
    const ivec2 sign = grassWithRoomWest(bed + ivec2(3, 0), {bed});
    ASSERT_NE(sign, ivec2(-1));
    put(sign, "itemSign", "itemSignPlaced");
    EXPECT_EQ(w.onTileStatusMap(sign.x, sign.y), -1) << "a new sign shows nothing";
    const int sunCup = catalogue.idOfKey("sunCupFlower");
    ASSERT_TRUE(holdUpTo(frame, sign, "sunCupFlower", sunCup));
    TileObjectView* signView = w.findTileObjectInUse(sign.x, sign.y);
    ASSERT_TRUE(signView && signView->object().get<ItemSign>());
    EXPECT_EQ(signView->object().get<ItemSign>()->showing(), sunCup);
    EXPECT_EQ(Inventory::instance()->invSlots[static_cast<std::size_t>(Inventory::instance()->selectedSlot)].itemNo,
              sunCup)
        << "the flower shown stays in the hand";
    EXPECT_TRUE(stage.game().screenshot("looks_picture_sign"));

    // A garden swing: it sways while empty, and rests under the player sitting in it.
    const ivec2 swingTile = grassWithRoomWest(sign + ivec2(3, 0), {bed, sign});
    ASSERT_NE(swingTile, ivec2(-1));
    put(swingTile, "gardenSwing", "gardenSwingPlaced");
    TileObjectView* swingView = w.findTileObjectInUse(swingTile.x, swingTile.y);
    ASSERT_TRUE(swingView);
    auto* swing = swingView->object().get<SwingingSeat>();
    ASSERT_TRUE(swing);
    float widest = 0;
    for (int i = 0; i < 240; ++i) {
        frame();
        widest = std::max(widest, std::abs(swing->swingSpeed));
    }
    EXPECT_GT(widest, 0.5f) << "an empty swing sways";
    EXPECT_TRUE(stage.game().screenshot("looks_swing_empty"));
    CharPickUp& seat = *stage.player().object().get<CharPickUp>();
    holdItem("emberLilyFlower", 1);
    standSouthOf(swingTile);
    stage.game().press("f", 30);
    ASSERT_TRUE(stage.game().waitForUnseen([&] { return seat.sitting; }, 60)) << "Interact sits down";
    EXPECT_EQ(w.onTileStatusMap(swingTile.x, swingTile.y), 1);
    stage.game().step(150);
    EXPECT_NEAR(swing->swingSpeed, 0, 0.05f) << "it comes to rest under the sitter";
    EXPECT_TRUE(stage.game().screenshot("looks_swing_in_use"));
    stage.game().press("e");
    ASSERT_TRUE(stage.game().waitForUnseen([&] { return !seat.sitting; }, 90));

    // A few coins under the sand by the dock, winking.
    const ivec2 beach = grassWithRoomWest(bed + ivec2(0, -4), {bed, sign, swingTile});
    ASSERT_NE(beach, ivec2(-1));
    for (int dy = -1; dy <= 1; ++dy)
        for (int dx = 0; dx <= 3; ++dx) {
            const ivec2 t = beach + ivec2(dx, dy);
            w.tileTypeMap(t.x, t.y) = (dx + dy) % 2 == 0 ? BuriedManager::kGlintingSand : TileTypes::Sand;
            w.tileTypeStatusMap(t.x, t.y) = TileTypes::Sand;
            w.tileTypeChunkHasChanged(t.x, t.y);
        }
    w.refreshAllChunksInUse(beach.x, beach.y);
    ASSERT_TRUE(standWestOf(frame, stage.player(), beach));
    stage.game().step(75);
    EXPECT_TRUE(stage.game().screenshot("looks_glinting_sand"));
}

} // namespace
} // namespace fm::test
