// A guest smelts ore in the host's furnace by real input and takes the bar. Before that it sends the
// host deposits of unknown ids, the first item, an item with no rule and a tile with no machine, and
// after its good deposit a second one into the busy furnace: none of them changes the machine or
// starts a second countdown. Both peers show the furnace at work while it smelts.
#include "ReshapeStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/changers/ItemDepositAndChanger.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"
#include "world/objects/TileObjectView.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

ItemDepositAndChanger* shownChanger(ivec2 t) {
    TileObjectView* view = WorldManager::instance()->findTileObjectInUse(t.x, t.y);
    return view ? view->object().get<ItemDepositAndChanger>() : nullptr;
}

/// A drop of the item lying in this peer's scene (a guest keeps no list of the host's drops).
DroppedItem* dropOf(int itemId) {
    for (DroppedItem* drop : Scene::current().findObjectsOfType<DroppedItem>())
        if (drop->myItemId.get() == itemId && !drop->pickedUp) return drop;
    return nullptr;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    Inventory& pockets = *Inventory::instance();
    const ivec2 furnace = settingTile("FURNACE");
    const int ore = pockets.idOfKey("copperOre"), bar = pockets.idOfKey("copperBar");

    ASSERT_TRUE(standWestOf(frame, player, furnace));
    ASSERT_TRUE(me.stepUntil([&] { return shownChanger(furnace) != nullptr; }, 600));
    me.report("emptyShown", yes(w.onTileStatusMap(furnace.x, furnace.y) == -2));

    for (const ivec3 bad : {ivec3(99999, furnace.x, furnace.y), ivec3(-3, furnace.x, furnace.y),
                            ivec3(0, furnace.x, furnace.y), ivec3(pockets.idOfKey("roughAxe"), furnace.x, furnace.y),
                            ivec3(ore, furnace.x, furnace.y + 2), ivec3(ore, 1000, 5), ivec3(ore, -1, furnace.y)})
        interact.CmdDepositItem(bad.x, bad.y, bad.z);
    for (int i = 0; i < 30; ++i) me.step();
    me.report("badIgnored", yes(w.onTileStatusMap(furnace.x, furnace.y) == -2));

    holdItem("copperOre", 4);
    pressUse(frame);
    me.report("deposited", yes(me.stepUntil([&] { return w.onTileStatusMap(furnace.x, furnace.y) == ore; }, 300)));
    me.report("oreLeft", std::to_string(pockets.getAmountOfItemInAllSlots(ore)));
    const ItemDepositAndChanger* look = shownChanger(furnace);
    me.report("busyLook", yes(look && look->getIfProcessing() && look->displayingPrefab));
    interact.CmdDepositItem(ore, furnace.x, furnace.y);
    me.report("sentBusy");

    me.report("barOut", yes(me.stepUntil([&] { return dropOf(bar) != nullptr; }, 60 * 40)));
    me.report("emptyAgain", yes(me.stepUntil([&] { return w.onTileStatusMap(furnace.x, furnace.y) == -2; }, 120)));
    DroppedItem* drop = dropOf(bar);
    ASSERT_NE(drop, nullptr);
    // Stand just short of the bar, facing it, and pick it up with the interact button.
    const vec3 at = drop->object().position() - vec3(1.5f, 0, 0);
    player.object().setPositionAndRotation(at + vec3(0, 0.5f, 0), math::euler({0, 90, 0}));
    if (auto* body = player.MyRigidBody.get()) body->teleport(at + vec3(0, 0.5f, 0));
    for (int i = 0; i < 30; ++i) me.step();
    Input::simulate("<Keyboard>/f", 1);
    me.report("tookBar", yes(me.stepUntil([&] { return pockets.getAmountOfItemInAllSlots(bar) == 1; }, 300)));
    Input::simulate("<Keyboard>/f", 0);
}

TEST(GuestChangers, AGuestSmeltsOreInTheHostsFurnaceByRealInputAndBadDepositsChangeNothing) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 furnace = grassWithRoomWest(dock + ivec2(0, 3));
    ASSERT_NE(furnace, ivec2(-1));
    // The furnace faces the guest's side, so the bar comes out toward it.
    w.onTileChunkHasChanged(furnace.x, furnace.y);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("stoneFurnacePlaced"), furnace.x, furnace.y);
    sharer.RpcSetRotation(furnace.x, furnace.y, 2);
    for (int i = 0; i < 5; ++i) frame();
    ASSERT_EQ(w.onTileStatusMap(furnace.x, furnace.y), -2);

    PeerGroup group(frame);
    startGuest(group, {{"FURNACE", furnace}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "badIgnored"); }, 12000));
    EXPECT_TRUE(w.allChangers.empty());
    EXPECT_EQ(w.onTileStatusMap(furnace.x, furnace.y), -2);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "sentBusy"); }, 3000));
    group.runUntil([&] { return false; }, 20);
    const int ore = Inventory::instance()->idOfKey("copperOre");
    EXPECT_EQ(w.onTileStatusMap(furnace.x, furnace.y), ore);
    EXPECT_EQ(w.allChangers.size(), 1u) << "a second deposit started a second countdown";

    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 12000));
    for (const char* key : {"emptyShown", "badIgnored", "deposited", "busyLook", "barOut", "emptyAgain", "tookBar"})
        EXPECT_EQ(group.value("guest", key), "yes") << key;
    EXPECT_EQ(group.value("guest", "oreLeft"), "2");
    EXPECT_TRUE(w.allChangers.empty());
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
