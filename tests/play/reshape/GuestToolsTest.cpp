// A guest reshapes the host's island by real input: it fells a tree, tills grass, digs and plants an
// acorn from its quick bar, and every change shows alike on the host. Before that it sends the host
// tile requests with tiles off the map, unknown ids and objects of the wrong kind: none changes a tile
// anywhere, and none comes back as a change (the guest's good request after them is the first answer).
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/scene/Scene.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "items/drops/DroppedItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <glm/geometric.hpp>

#include <algorithm>
#include <cstdlib>
#include <vector>

namespace fm::test {
namespace {

std::string tileText(ivec2 t) {
    const auto& w = *WorldManager::instance();
    return fmt::format("{} {} {} {} {}", t.x, t.y, w.heightMap(t.x, t.y), w.tileTypeMap(t.x, t.y),
                       w.onTileMap(t.x, t.y));
}

void badRequests(CharInteract& me, ivec2 tree, ivec2 grass) {
    const int treeId = WorldManager::instance()->onTileMap(tree.x, tree.y);
    me.CmdChangeTileType(7, -1, 3);
    me.CmdChangeTileType(7, 1000, grass.y);
    me.CmdChangeTileType(99999, grass.x, grass.y);
    me.CmdChangeTileType(-5, grass.x, grass.y);
    me.CmdChangeOnTile(123456, grass.x, grass.y);
    me.CmdChangeOnTile(-1, -4, 2);
    me.CmdChangeTileHeight(-1, 0, 2000, 2);
    me.CmdChangeTileHeight(50, 1, grass.x, grass.y);
    me.CmdPlaceMultiTiledObject(treeId, grass.x, grass.y, 1);
    me.CmdPlaceMultiTiledObject(ObjectTables::objectId("mesaStack"), grass.x, grass.y, 9);
    me.CmdPlaceMultiTiledObject(-7, grass.x, grass.y, 1);
    me.CmdGiveStatus(5, grass.x, grass.y);
    me.CmdGiveStatus(5, -3, 4);
    me.CmdGiveStatus(1 << 30, tree.x, tree.y);
    me.CmdSetRotation(tree.x, tree.y, 77);
    me.CmdSetRotation(5000, tree.y, 1);
    me.CmdOpenClose(tree.x, tree.y);
    me.CmdOpenClose(-1, -1);
    me.CmdPickUpOnTile(tree.x, tree.y);
    me.CmdPickUpOnTile(1000, 1000);
    // (A grown tree may be harvested by a hit; bare grass has nothing to harvest.)
    me.CmdHarvestOnTileDeath(grass.x, grass.y);
    me.CmdCurrentlyAttackingPos(-9, 4000);
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 tree = settingTile("TREE");
    const ivec2 grass = settingTile("GRASS");
    const ivec2 dig = settingTile("DIG");
    const ivec2 plant = settingTile("PLANT");

    ASSERT_TRUE(guest.standAt(grass));
    const std::uint64_t before = mapPrint();
    badRequests(interact, tree, grass);
    holdItem("roughHoe");
    ASSERT_TRUE(swingUntil(frame, [&] { return w.tileTypeMap(grass.x, grass.y) == 7; }));
    me.report(
        "badLeftMapAlone", w.tileTypeMap(grass.x, grass.y) == 7 &&
                                   [&] {
                                       const int tilled = w.tileTypeMap(grass.x, grass.y);
                                       w.tileTypeMap(grass.x, grass.y) = 1;
                                       const bool same = mapPrint() == before;
                                       w.tileTypeMap(grass.x, grass.y) = tilled;
                                       return same;
                                   }()
                               ? "yes"
                               : "no");

    ASSERT_TRUE(guest.standAt(dig));
    const int height = w.heightMap(dig.x, dig.y);
    holdItem("emptyShovel");
    EXPECT_TRUE(swingUntil(frame, [&] { return w.heightMap(dig.x, dig.y) < height; }))
        << "ground " << w.tileTypeMap(dig.x, dig.y) << ", workable " << interact.canAttackSelectedTile;

    ASSERT_TRUE(guest.standAt(plant));
    holdItem("fenAcorn", 3);
    pressUse(frame);
    EXPECT_TRUE(me.stepUntil([&] { return w.onTileMap(plant.x, plant.y) >= 0; }, 120));
    EXPECT_EQ(heldStack(), 2);
    ASSERT_TRUE(guest.standAt(tree));
    holdItem("roughAxe");
    // A felled tree now and then leaves a dig mound behind instead of bare ground.
    EXPECT_TRUE(swingUntil(
        frame, [&] { return w.onTileMap(tree.x, tree.y) < 0 || w.onTileMap(tree.x, tree.y) == 30; }, 4000));
    // What the tree dropped scatters round where it stood, each drop to a spot of its own: the guest steps
    // up to each in turn, as a player would, and holding the interact button gathers it.
    Inventory& pockets = *Inventory::instance();
    const auto carried = [&] {
        int n = 0;
        for (const auto& slot : pockets.invSlots) n += slot.itemNo >= 0 && slot.itemNo != pockets.idOfKey("roughAxe");
        return n;
    };
    const std::string seen = gatherDropsNear(frame, player, tree);
    me.report("gathered", yes(me.stepUntil([&] { return carried() > 0; }, 300)));
    me.report("drops", seen.empty() ? "none by the tree" : "from the tree at" + seen);
    me.report("freeAfterGathering", yes(me.stepUntil([&] { return pockets.CanMoveCharacter(); }, 300)));

    guest.reportLocks();
    for (const auto& [name, t] : {std::pair{"tree", tree}, {"grass", grass}, {"dig", dig}, {"plant", plant}})
        me.report(name, tileText(t));
}

TEST(GuestTools, AGuestFellsTillsDigsAndPlantsByRealInputAndBadRequestsChangeNothing) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 tree = treeWithRoomWest(dock);
    const ivec2 grass = grassWithRoomWest(dock);
    // Three different tiles: the one tilled cannot be dug, and the one dug cannot be planted.
    const ivec2 dig = grassWithRoomWest(grass + ivec2(0, 5), {grass});
    const ivec2 plant = grassWithRoomWest(grass + ivec2(0, -5), {grass, dig});
    ASSERT_NE(tree, ivec2(-1));
    // Only a grown tree drops wood to gather; a sapling gives nothing.
    w.onTileStatusMap(tree.x, tree.y) = w.allObjectSettings[w.onTileMap(tree.x, tree.y)].growthStages - 1;
    const std::uint64_t before = mapPrint();

    PeerGroup group(frame);
    startGuest(group, {{"TREE", tree}, {"GRASS", grass}, {"DIG", dig}, {"PLANT", plant}});
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 12000));
    EXPECT_EQ(group.value("guest", "badLeftMapAlone"), "yes");
    EXPECT_EQ(group.value("guest", "gathered"), "yes") << group.value("guest", "drops");
    EXPECT_EQ(group.value("guest", "freeAfterGathering"), "yes");
    EXPECT_TRUE(w.onTileMap(tree.x, tree.y) < 0 || w.onTileMap(tree.x, tree.y) == 30) << w.onTileMap(tree.x, tree.y);
    EXPECT_EQ(w.tileTypeMap(grass.x, grass.y), 7);
    EXPECT_EQ(w.onTileMap(plant.x, plant.y), ObjectTables::objectId("meadowSeedling"));
    for (const auto& [name, t] : {std::pair{"tree", tree}, {"grass", grass}, {"dig", dig}, {"plant", plant}})
        EXPECT_EQ(group.value("guest", name), tileText(t)) << name;
    EXPECT_EQ(group.value("guest", "locks"), "0");
    EXPECT_NE(mapPrint(), before);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
