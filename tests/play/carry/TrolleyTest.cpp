// The chest trolley on the host, by real input: Use on a full chest lifts it onto the trolley, the
// wheels turn while the player walks and run down after, and Use on open grass sets it down with the
// same contents; the trolley stays in hand. A set-down onto a tile still waiting for the host sends
// nothing. Requests with tiles off the map, no chest, a chest in use, a second chest, or a set-down the
// host never accepted change nothing.
#include "../reshape/WorkStage.h"
#include "TrolleyStage.h"

#include "engine/input/Input.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "interaction/carry/CharChestCarrier.h"
#include "interaction/carry/ChestCarrierObject.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <array>
#include <cmath>

namespace fm::test {
namespace {

struct Trolley : ::testing::Test {
    FaultWatch faults;
    WorkStage stage;
    WorldManager* w = nullptr;
    ivec2 from{-1}, to{-1};
    const Frame& frame = stage.frame;

    void SetUp() override {
        ASSERT_TRUE(stage.ready());
        w = WorldManager::instance();
        const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
        from = grassWithRoomWest(dock);
        to = grassWithRoomWest(dock + ivec2(6, 6), {from, from - ivec2(1, 0)});
        ASSERT_NE(from, ivec2(-1));
        ASSERT_NE(to, ivec2(-1));
        standFullChest(from);
        stage.game().step(2);
        holdItem("chestTrolley", 1);
    }
    CharChestCarrier& carrier() { return localCarrier(); }
    bool lifted() { return carrier().carryingChestId.get() == pineChestId() && w->onTileMap(from.x, from.y) == -1; }
};

TEST_F(Trolley, UseLiftsAFullChestRollsItAlongAndSetsItDownWithItsContentsAndTheTrolleyStays) {
    const std::string contents = contentsOf(hostRecordAt(from));
    ASSERT_FALSE(contents.empty());
    const int trolley = Inventory::instance()->idOfKey("chestTrolley");
    ASSERT_TRUE(standWestOf(frame, stage.player(), from));
    ASSERT_TRUE(carrier().carrierInPlayerHands) << "the trolley is in hand";
    pressUse(frame);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return lifted(); }, 60));
    EXPECT_EQ(w->onTileStatusMap(from.x, from.y), 0);
    EXPECT_EQ(hostRecordAt(from), nullptr) << "the record travels out of the list";
    ASSERT_EQ(ContainerManager::manage->carriedChests().size(), 1u) << "yet it is saved";
    EXPECT_EQ(contentsOf(ContainerManager::manage->carriedChests()[0]), contents);
    EXPECT_TRUE(carrier().carryingPrefab) << "the chest is drawn on the trolley";
    EXPECT_TRUE(Inventory::instance()->quickBarIsLocked);
    EXPECT_EQ(Inventory::instance()->item(trolley)->placeable, "pineChest");

    // A window over the locked quick bar greys the trolley's slot out until it closes again.
    Inventory& pockets = *Inventory::instance();
    const InventorySlot& slot = pockets.invSlots[static_cast<std::size_t>(pockets.selectedSlot)];
    pockets.invOpen = true;
    pockets.openAndCloseInv();
    stage.game().step(3);
    EXPECT_TRUE(slot.disabledForGive);
    pockets.invOpen = false;
    pockets.openAndCloseInv();
    ASSERT_TRUE(stepUntil(
        frame, [&] { return pockets.CanMoveCharacter(); }, 120));
    stage.game().step(2);
    EXPECT_FALSE(slot.disabledForGive);
    EXPECT_TRUE(pockets.quickBarIsLocked);

    // Rolling: the wheels spin at 220 a second while the player walks, then run down smoothly.
    ChestCarrierObject& rolling = *carrier().carrierInPlayerHands;
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 20; ++i) frame();
    EXPECT_FLOAT_EQ(rolling.rotationSpeed, ChestCarrierObject::kRollingSpin);
    Input::simulate("<Keyboard>/w", 0);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return std::abs(rolling.rotationSpeed) < 219; }, 120))
        << "the player stops";
    float last = std::abs(rolling.rotationSpeed);
    for (int i = 0; i < 30; ++i) {
        frame();
        EXPECT_LE(std::abs(rolling.rotationSpeed), last);
        last = std::abs(rolling.rotationSpeed);
    }
    EXPECT_LT(last, 40.0f);

    // A tile still waiting for the host's answer: nothing is sent, the chest stays on the trolley.
    ASSERT_TRUE(standWestOf(frame, stage.player(), to));
    w->lockTileClient(to.x, to.y);
    pressUse(frame);
    stage.game().step(10);
    EXPECT_EQ(w->onTileMap(to.x, to.y), -1);
    EXPECT_TRUE(carrier().IsHoldingChest());
    w->unlockClientTile(to.x, to.y);

    pressUse(frame);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return !carrier().IsHoldingChest(); }, 60));
    EXPECT_EQ(w->onTileMap(to.x, to.y), pineChestId());
    EXPECT_EQ(contentsOf(hostRecordAt(to)), contents);
    EXPECT_EQ(hostRecordAt(from), nullptr);
    EXPECT_TRUE(ContainerManager::manage->carriedChests().empty());
    EXPECT_EQ(heldSlotItem(), trolley) << "setting the chest down never uses the trolley up";
    EXPECT_FALSE(Inventory::instance()->quickBarIsLocked);
    EXPECT_TRUE(Inventory::instance()->item(trolley)->placeable.empty());
    EXPECT_FALSE(carrier().carryingPrefab);
}

TEST_F(Trolley, ALongLockerIsSetDownInPlacingModeWithTwoPressesAndTheTrolleyStays) {
    const int locker = ObjectTables::objectId("longLocker");
    const ivec2 at = findTile(from + ivec2(0, 8), [&](ivec2 t) { return openBox(t - ivec2(1, 0), 3, 1); });
    ASSERT_NE(at, ivec2(-1));
    standFullChest(at, "longLocker");
    stage.game().step(2);
    const std::string contents = contentsOf(hostRecordAt(at));
    ASSERT_TRUE(standWestOf(frame, stage.player(), at));
    pressUse(frame);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return carrier().carryingChestId.get() == locker; }, 60));
    EXPECT_EQ(w->onTileMap(at.x, at.y), -1);
    EXPECT_EQ(w->onTileMap(at.x + 1, at.y), -1) << "the whole footprint leaves";

    // Open ground all round, wherever placing mode puts the aim.
    const ivec2 yard = findTile(to, [&](ivec2 t) { return openBox(t - ivec2(4, 3), 8, 7); });
    ASSERT_NE(yard, ivec2(-1));
    ASSERT_TRUE(standWestOf(frame, stage.player(), yard));
    CharInteract& interact = *CharInteract::local();
    pressUse(frame);
    stage.game().step(5);
    EXPECT_TRUE(interact.IsPlacingDeed) << "the first press only shows where it goes";
    EXPECT_TRUE(carrier().IsHoldingChest());
    const ivec2 aimed = interact.selectedTile;
    pressUse(frame);
    ASSERT_TRUE(stepUntil(
        frame, [&] { return !carrier().IsHoldingChest(); }, 60))
        << aimed.x - yard.x << "," << aimed.y - yard.y << " can work " << interact.CheckIfCanDamage(aimed) << " fits "
        << carrier().IfMultiTiledObjectAndCanBePlacedHere(aimed.x, aimed.y) << " rotation "
        << interact.placingObjectRotation;
    EXPECT_EQ(w->onTileMap(aimed.x, aimed.y), locker);
    EXPECT_EQ(contentsOf(hostRecordAt(aimed)), contents);
    EXPECT_EQ(heldSlotItem(), Inventory::instance()->idOfKey("chestTrolley")) << "never used up";
    EXPECT_EQ(Inventory::instance()->invSlots[static_cast<std::size_t>(Inventory::instance()->selectedSlot)].stack, 1);
}

TEST_F(Trolley, BadRequestsChangeNothingAndTheRecordMovesOnlyWhereTheHostPlacedTheChest) {
    CharChestCarrier& c = carrier();
    CharInteract& interact = *CharInteract::local();
    ASSERT_TRUE(standWestOf(frame, stage.player(), from));
    const std::string contents = contentsOf(hostRecordAt(from));

    // Lifts: off the map, nothing there, a chest someone has open.
    const ivec2 open = from + ivec2(0, 1);
    for (const ivec2 bad : {ivec2(-1, from.y), ivec2(from.x, 1000), ivec2(5000, -5000), open}) {
        c.hostPickUpChest(bad.x, bad.y);
        stage.game().step(2);
        EXPECT_FALSE(c.IsHoldingChest()) << bad.x << "," << bad.y;
    }
    standFullChest(open);
    w->onTileStatusMap(open.x, open.y) = 1;
    c.hostPickUpChest(open.x, open.y);
    stage.game().step(2);
    EXPECT_FALSE(c.IsHoldingChest()) << "a chest in use stays";
    EXPECT_EQ(w->onTileMap(open.x, open.y), pineChestId());

    // A set-down with nothing on the trolley.
    c.hostPlaceTheChest(to.x, to.y);
    EXPECT_EQ(hostRecordAt(to), nullptr);

    c.hostPickUpChest(from.x, from.y);
    stage.game().step(2);
    ASSERT_TRUE(lifted());
    // A second chest would write over the first one's record.
    w->onTileStatusMap(open.x, open.y) = 0;
    c.hostPickUpChest(open.x, open.y);
    stage.game().step(2);
    EXPECT_EQ(w->onTileMap(open.x, open.y), pineChestId());
    EXPECT_EQ(contentsOf(c.carryingChestDetails.get()), contents);

    // Placements the host refuses: another chest, tiles off the map, a taken tile, a bad turn, a far tile.
    ASSERT_TRUE(standWestOf(frame, stage.player(), to));
    const ivec2 taken = to + ivec2(0, 1), far = to + ivec2(0, 6);
    w->onTileMap(taken.x, taken.y) = pineChestId();
    const int banded = ObjectTables::objectId("bandedChest");
    const std::array<std::array<int, 4>, 7> placements{{{banded, to.x, to.y, 1},
                                                        {pineChestId(), -3, to.y, 1},
                                                        {pineChestId(), to.x, 1000, 1},
                                                        {pineChestId(), taken.x, taken.y, 1},
                                                        {pineChestId(), to.x, to.y, 9},
                                                        {123456, to.x, to.y, 1},
                                                        {pineChestId(), far.x, far.y, 1}}};
    const int farBefore = w->onTileMap(far.x, far.y);
    for (const auto& p : placements) interact.hostPlaceSingleChestOutside(p[0], p[1], p[2], p[3]);
    stage.game().step(3);
    EXPECT_EQ(w->onTileMap(to.x, to.y), -1);
    EXPECT_EQ(w->onTileMap(far.x, far.y), farBefore);
    // Nor does the record move where no placement was accepted: it would lie under no chest.
    c.hostPlaceTheChest(to.x, to.y);
    c.hostPlaceTheChest(-1, -1);
    EXPECT_TRUE(c.IsHoldingChest());
    EXPECT_EQ(hostRecordAt(to), nullptr);
    EXPECT_EQ(contentsOf(c.carryingChestDetails.get()), contents);

    // The accepted placement, then the record follows to exactly that tile.
    interact.hostPlaceSingleChestOutside(pineChestId(), to.x, to.y, 2);
    c.hostPlaceTheChest(taken.x, taken.y);
    EXPECT_TRUE(c.IsHoldingChest()) << "not to another chest's place";
    c.hostPlaceTheChest(to.x, to.y);
    stage.game().step(3);
    EXPECT_FALSE(c.IsHoldingChest());
    EXPECT_EQ(w->onTileMap(to.x, to.y), pineChestId());
    EXPECT_EQ(w->rotationMap(to.x, to.y), 2);
    EXPECT_EQ(contentsOf(hostRecordAt(to)), contents);
}

} // namespace
} // namespace fm::test
