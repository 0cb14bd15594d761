// The host's own player works the island by real input: an axe fells a tree, a pickaxe breaks a rock,
// a hoe tills grass and a shovel lowers the ground. Each swing goes through the same requests and
// calls a guest's would.
#include "WorkStage.h"

#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/status/StatusManager.h"
#include "support/FaultWatch.h"
#include "tools/MeleeAttacks.h"
#include "ui/hud/TileObjectHealthBar.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

TEST(LocalTools, TheHostsPlayerFellsATreeBreaksARockTillsAndDigsByRealInput) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();

    const ivec2 tree = stage.toTreeWithAxe();
    ASSERT_NE(tree, ivec2(-1));
    // Under the logging buff (level 3) each hit of the axe takes a third more of its damage per level: 2.
    // The first hit puts the tree's health over it.
    StatusManager::manage->addBuff(BuffType::loggingBuff, 600, 3);
    const TileObjectView* view = w.findTileObjectInUse(tree.x, tree.y);
    ASSERT_NE(view, nullptr);
    const float full = w.allObjectSettings[view->tileObjectId].fullHealth;
    const TileObjectHealthBar& bar = *TileObjectHealthBar::tile;
    EXPECT_TRUE(swingUntil(
        stage.frame, [&] { return bar.toHide && bar.toHide->activeSelf(); }, 3000));
    EXPECT_NEAR(full - view->health, 2.0f, 1e-4f);
    EXPECT_NEAR(bar.currentlyShowingHealth, view->health / full, 1e-4f);
    EXPECT_TRUE(swingUntil(
        stage.frame,
        [&] { return w.onTileMap(tree.x, tree.y) < 0 || !w.allObjectSettings[w.onTileMap(tree.x, tree.y)].isWood; },
        9000));
    EXPECT_TRUE(w.chunkChangedMap(tree.x / 10, tree.y / 10));
    EXPECT_TRUE(w.clientLock.empty());

    const ivec2 rock = objectWithRoomWest(stage.dock(), [&](int id) { return w.allObjectSettings[id].isStone; });
    ASSERT_NE(rock, ivec2(-1));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), rock));
    holdItem("roughPickaxe");
    EXPECT_TRUE(swingUntil(
        stage.frame, [&] { return w.onTileMap(rock.x, rock.y) < 0; }, 6000));

    const ivec2 grass = grassWithRoomWest(stage.dock());
    ASSERT_NE(grass, ivec2(-1));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), grass));
    holdItem("roughHoe");
    EXPECT_TRUE(swingUntil(
        stage.frame, [&] { return w.tileTypeMap(grass.x, grass.y) == 7 || w.tileTypeMap(grass.x, grass.y) == 8; }));
    const ivec2 dig = grassWithRoomWest(grass + ivec2(0, 6));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), dig));
    const int before = w.heightMap(dig.x, dig.y);
    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(stage.frame, [&] { return w.heightMap(dig.x, dig.y) < before; }));
    EXPECT_TRUE(w.changedMapHeight(dig.x / 10, dig.y / 10));

    // A chest from the quick bar goes down on the tile in front and comes back with the other button.
    const ivec2 spot = grassWithRoomWest(dig + ivec2(0, 5));
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), spot));
    holdItem("woodenChest", 1);
    pressUse(stage.frame);
    const int chest = ObjectTables::objectId("woodenChestPlaced");
    EXPECT_TRUE(stage.game().waitFor([&] { return w.onTileMap(spot.x, spot.y) == chest; }, 60));
    stage.game().step(5);
    stage.game().press("e");
    EXPECT_TRUE(stage.game().waitFor([&] { return w.onTileMap(spot.x, spot.y) == -1; }, 60));

    // A club swings with its own timing: one swing at a time, held still around the hit, then free.
    holdItem("woodenClub");
    auto* equip = stage.player().myEquip.get();
    auto* club = equip && equip->holdingPrefab ? equip->holdingPrefab->getInChildren<MeleeAttacks>(true) : nullptr;
    ASSERT_NE(club, nullptr);
    EXPECT_TRUE(swingUntil(
        stage.frame, [&] { return club->attackPlaying; }, 240));
    EXPECT_TRUE(stage.game().waitFor([&] { return !club->attackPlaying; }, 240));
}

TEST(LocalTools, AWateredFurrowLeftBareGoesBackToTheGrassUnderIt) {
    FaultWatch faults;
    WorkStage stage;
    ASSERT_TRUE(stage.ready());
    auto& w = *WorldManager::instance();
    const ivec2 grass = grassWithRoomWest(stage.dock());
    ASSERT_NE(grass, ivec2(-1));
    const int ground = w.tileTypeMap(grass.x, grass.y);
    ASSERT_TRUE(standWestOf(stage.frame, stage.player(), grass));
    holdItem("roughHoe");
    ASSERT_TRUE(swingUntil(stage.frame, [&] { return w.tileTypeMap(grass.x, grass.y) == 7; }));
    // Watering lays wet soil over dry: the grass stays what lies beneath, and bare soil goes back to it
    // on one of the dry nights that follow.
    holdItem("wateringCan");
    ASSERT_TRUE(swingUntil(stage.frame, [&] { return w.tileTypeMap(grass.x, grass.y) == 8; }));
    for (int night = 0; night < 40 && w.tileTypeMap(grass.x, grass.y) != ground; ++night) {
        w.startRoutine(w.nextDayChanges(false, 1000 + night, false));
        stage.game().step(5);
    }
    EXPECT_EQ(w.tileTypeMap(grass.x, grass.y), ground) << "kept under it: " << w.tileTypeStatusMap(grass.x, grass.y);
}

} // namespace
} // namespace fm::test
