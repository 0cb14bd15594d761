// Machines on the host's island: the player puts a furnace down and feeds it ore by real input; the
// machine shows its work, a second deposit and unknown ids are refused, and the bar comes out beside
// it after the rule's seconds. Nights shorten the countdowns, a wind pump doubles a mill's speed, the
// records survive a save, and a machine left busy without a record is emptied when picked up.
#include "WorkStage.h"

#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ContainerManager.h"
#include "items/drops/DroppedItem.h"
#include "items/pockets/PocketsFullNotification.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "ui/notifications/NotificationManager.h"
#include "world/changers/CurrentChanger.h"
#include "world/changers/ItemDepositAndChanger.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

int dropsOf(int itemId) {
    int n = 0;
    for (const auto& drop : WorldManager::instance()->itemsOnGround)
        if (drop && drop->myItemId.get() == itemId && !drop->pickedUp) n += drop->stackAmount.get();
    return n;
}

struct MachineStage {
    WorkStage stage;
    const Frame& frame = stage.frame;
    WorldManager* w = nullptr;
    Inventory* pockets = nullptr;

    bool ready() {
        if (!stage.ready()) return false;
        w = WorldManager::instance();
        pockets = Inventory::instance();
        return true;
    }
    /// Puts the machine of item `key` down by real input on open grass near `from`; its tile.
    ivec2 placeMachine(const std::string& key, ivec2 from, const std::vector<ivec2>& avoid = {}) {
        const ivec2 tile = grassWithRoomWest(from, avoid);
        if (tile == ivec2(-1) || !standWestOf(frame, stage.player(), tile)) return ivec2(-1);
        holdItem(key, 1);
        pressUse(frame);
        const int id = ObjectTables::objectId(pockets->item(pockets->idOfKey(key))->placeable);
        return stepUntil(
                   frame, [&] { return w->onTileMap(tile.x, tile.y) == id; }, 120)
                   ? tile
                   : ivec2(-1);
    }
    ItemDepositAndChanger* shown(ivec2 t) const {
        TileObjectView* view = w->findTileObjectInUse(t.x, t.y);
        return view ? view->object().get<ItemDepositAndChanger>() : nullptr;
    }
};

TEST(Changers, AFurnaceTakesOreByRealInputRefusesBadDepositsAndEjectsTheBar) {
    FaultWatch faults;
    MachineStage s;
    ASSERT_TRUE(s.ready());
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 furnace = s.placeMachine("stoneFurnace", dock);
    ASSERT_NE(furnace, ivec2(-1));
    auto& w = *s.w;
    EXPECT_EQ(w.onTileStatusMap(furnace.x, furnace.y), -2);
    const int ore = s.pockets->idOfKey("copperOre"), bar = s.pockets->idOfKey("copperBar");

    // One ore is not enough: the prompt asks for two and the press does nothing.
    holdItem("copperOre", 1);
    s.stage.game().step(3);
    pressUse(s.frame);
    s.stage.game().step(3);
    EXPECT_EQ(w.onTileStatusMap(furnace.x, furnace.y), -2);
    EXPECT_TRUE(w.allChangers.empty());

    holdItem("copperOre", 5);
    pressUse(s.frame);
    ASSERT_TRUE(stepUntil(
        s.frame, [&] { return w.onTileStatusMap(furnace.x, furnace.y) == ore; }, 60));
    EXPECT_EQ(s.pockets->getAmountOfItemInAllSlots(ore), 3);
    ASSERT_EQ(w.allChangers.size(), 1u);
    ItemDepositAndChanger* view = s.shown(furnace);
    ASSERT_NE(view, nullptr);
    EXPECT_TRUE(view->getIfProcessing());
    EXPECT_TRUE(view->displayingPrefab);

    // Bad deposits change nothing: a busy machine, ids out of the catalogue, the first item, an item
    // with no rule, a tile off the map and a tile without a machine.
    CharInteract& me = *CharInteract::local();
    const int noRule = s.pockets->idOfKey("roughAxe");
    for (const ivec3 bad : {ivec3(ore, furnace.x, furnace.y), ivec3(s.pockets->idOfKey("tinOre"), furnace.x, furnace.y),
                            ivec3(99999, furnace.x, furnace.y), ivec3(-5, furnace.x, furnace.y),
                            ivec3(0, furnace.x, furnace.y), ivec3(noRule, furnace.x, furnace.y), ivec3(ore, -1, 4),
                            ivec3(ore, 1000, furnace.y), ivec3(ore, furnace.x + 3, furnace.y + 3)})
        me.hostDepositItem(bad.x, bad.y, bad.z);
    s.stage.game().step(3);
    EXPECT_EQ(w.onTileStatusMap(furnace.x, furnace.y), ore);
    EXPECT_EQ(w.allChangers.size(), 1u);

    // The rule takes 20 s; the bar lies beside the furnace after it and the furnace is empty again.
    const int before = dropsOf(bar);
    s.stage.game().step(60 * 15);
    EXPECT_EQ(dropsOf(bar), before) << "ejected early";
    ASSERT_TRUE(stepUntil(
        s.frame, [&] { return dropsOf(bar) == before + 1; }, 60 * 8));
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return w.onTileStatusMap(furnace.x, furnace.y) == -2; }, 30));
    s.stage.game().step(2);
    EXPECT_TRUE(w.allChangers.empty());
    EXPECT_FALSE(view->getIfProcessing());
    EXPECT_FALSE(view->displayingPrefab);
}

// A chest or a machine that still holds something is not picked up: the player is told it must be
// empty (for a chest by the host, which keeps the contents), and once it is empty the same press
// takes it back.
TEST(Changers, AChestOrMachineHoldingSomethingMustBeEmptiedBeforeItComesUp) {
    FaultWatch faults;
    MachineStage s;
    ASSERT_TRUE(s.ready());
    auto& w = *s.w;
    PocketsFullNotification& notice = *NotificationManager::manage->pocketsFull;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const int stone = s.pockets->idOfKey("stone"), ore = s.pockets->idOfKey("copperOre");
    auto pressOther = [&] {
        s.stage.game().press("e");
        s.stage.game().step(3);
    };
    // The stage shows no HUD, so the pop-up is put away by hand between the tries.
    auto putNoticeAway = [&] { notice.popUp->setActive(false); };
    auto saysMustBeEmpty = [&] { return notice.shown() && notice.promptText->text == "Must be empty"; };

    const ivec2 chest = s.placeMachine("woodenChest", dock);
    ASSERT_NE(chest, ivec2(-1));
    const int chestId = w.onTileMap(chest.x, chest.y);
    ContainerManager::manage->findOrMake(chest.x, chest.y, -1, -1).setSlot(3, stone, 5);
    pressOther();
    EXPECT_TRUE(stepUntil(s.frame, saysMustBeEmpty, 30)) << "a full chest came up in silence";
    s.stage.game().step(30);
    EXPECT_EQ(w.onTileMap(chest.x, chest.y), chestId) << "a full chest was picked up";
    putNoticeAway();
    ContainerManager::manage->findOrMake(chest.x, chest.y, -1, -1).setSlot(3, -1, 0);
    pressOther();
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return w.onTileMap(chest.x, chest.y) == -1; }, 60))
        << "the emptied chest stayed: its tile was left locked";
    EXPECT_FALSE(notice.shown());

    const ivec2 furnace = s.placeMachine("stoneFurnace", dock, {chest});
    ASSERT_NE(furnace, ivec2(-1));
    holdItem("copperOre", 4);
    pressUse(s.frame);
    ASSERT_TRUE(stepUntil(
        s.frame, [&] { return w.onTileStatusMap(furnace.x, furnace.y) == ore; }, 60));
    holdItem("stone", 1);
    s.pockets->invSlots[static_cast<std::size_t>(s.pockets->selectedSlot)].empty();
    s.pockets->equipNewSelectedSlot();
    s.stage.game().step(2);
    putNoticeAway();
    pressOther();
    EXPECT_TRUE(saysMustBeEmpty()) << "a busy furnace came up in silence";
    EXPECT_NE(w.onTileMap(furnace.x, furnace.y), -1) << "a busy furnace was picked up";
}

TEST(Changers, NightsWindSavesAndTheRepairOfAStuckMachine) {
    FaultWatch faults;
    MachineStage s;
    ASSERT_TRUE(s.ready());
    auto& w = *s.w;
    RealWorldTimeLight& clock = *RealWorldTimeLight::time;

    // The night: a waiting day goes first; otherwise the seconds to seven the next morning.
    struct Night {
        int hour, days, seconds, daysAfter, secondsAfter;
    };
    for (const Night n :
         {Night{14, 1, 5, 0, 5}, Night{22, 0, 600, 0, -480}, Night{0, 0, 600, 0, 180}, Night{20, 2, 30, 1, 30}}) {
        w.allChangers = {std::make_shared<CurrentChanger>()};
        w.allChangers[0]->counterDays = n.days;
        w.allChangers[0]->counterSeconds = n.seconds;
        clock.currentHour = n.hour;
        w.updateAllChangers();
        EXPECT_EQ(w.allChangers[0]->counterDays, n.daysAfter) << "hour " << n.hour;
        EXPECT_EQ(w.allChangers[0]->counterSeconds, n.secondsAfter) << "hour " << n.hour;
    }
    w.allChangers.clear();
    clock.currentHour = 10;

    // A mill near a wind pump works at double speed: two stones give gravel in 5 s instead of 10.
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 mill = s.placeMachine("grindstoneMill", dock);
    ASSERT_NE(mill, ivec2(-1));
    const int pump = ObjectTables::objectId("windPump");
    w.allObjectSettings[static_cast<std::size_t>(pump)].placeMultiTiledObject(mill.x + 6, mill.y + 6, 1);
    EXPECT_TRUE(w.changerNearPowerSource(mill.x, mill.y));
    const int gravel = s.pockets->idOfKey("gravel");
    holdItem("stone", 2);
    pressUse(s.frame);
    ASSERT_TRUE(stepUntil(
        s.frame, [&] { return !w.allChangers.empty(); }, 60));
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return dropsOf(gravel) == 1; }, 60 * 7))
        << "not at double speed";
    s.stage.game().step(3);

    // Saved records come back with their days and cycles and a full cycle of seconds; a record for a
    // tile off the map, or a second one for a busy tile, is left out.
    ASSERT_TRUE(w.allChangers.empty());
    w.onTileStatusMap(mill.x, mill.y) = s.pockets->idOfKey("stone");
    CurrentChanger saved(mill.x, mill.y);
    saved.counterSeconds = 40;
    saved.timePerCycles = 100;
    saved.counterDays = 1;
    saved.cycles = 2;
    CurrentChanger offMap = saved;
    offMap.xPos = -3;
    ChangerSave record;
    record.allChangers = {saved, offMap, saved};
    record.loadChangers();
    ASSERT_EQ(w.allChangers.size(), 1u);
    s.stage.game().step(3);
    EXPECT_EQ(w.allChangers[0]->counterSeconds, 100);
    EXPECT_EQ(w.allChangers[0]->counterDays, 1);
    EXPECT_EQ(w.allChangers[0]->cycles, 2);
    ChangerSave again;
    again.saveChangers();
    ASSERT_EQ(again.allChangers.size(), 1u);
    EXPECT_EQ(again.allChangers[0].xPos, mill.x);

    // A busy machine that lost its record is told empty when someone tries to pick it up.
    w.allChangers.clear();
    CharInteract::local()->hostPickUpOnTile(mill.x, mill.y);
    EXPECT_TRUE(stepUntil(
        s.frame, [&] { return w.onTileStatusMap(mill.x, mill.y) == -2; }, 30));
    EXPECT_EQ(w.onTileMap(mill.x, mill.y), ObjectTables::objectId("grinderPlaced")) << "picked up while busy";
}

} // namespace
} // namespace fm::test
