// The chest trolley together, by real input. A guest first sends trolley requests with tiles off the
// map, no chest there, or nothing on its trolley: the host changes nothing. Then, holding its trolley,
// it lifts the host's full chest with Use, walks with it on the trolley, and sets it down on other
// grass; the host moves the chest's record there, and the guest, opening the chest, finds every slot
// as it was. Last the guest lifts it again and leaves the game: the chest's own item and all its
// contents lie where it stood, kept for the next save.
#include "../reshape/ReshapeStage.h"
#include "TrolleyStage.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/CharChestCarrier.h"
#include "items/catalogue/Inventory.h"
#include "items/containers/Chest.h"
#include "items/containers/ChestWindow.h"
#include "items/containers/ContainerManager.h"
#include "items/drops/DroppedItem.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

/// The shared layers of the chunks round the chest and the grass, folded into one number.
std::uint64_t nearPrint(ivec2 chest, ivec2 grass) {
    std::uint64_t h = 0;
    for (const ivec2 t : {chest, grass})
        for (int dy = -10; dy <= 10; dy += 10)
            for (int dx = -10; dx <= 10; dx += 10) {
                const int cx = (t.x + dx) / 10 * 10, cy = (t.y + dy) / 10 * 10;
                if (WorldManager::isChunkOrigin(cx, cy)) h = h * 31 + chunkPrint(cx, cy);
            }
    return h;
}

void badRequests(CharChestCarrier& trolley, CharInteract& interact, ivec2 chest, ivec2 grass) {
    trolley.CmdPickUpChest(-1, chest.y);
    trolley.CmdPickUpChest(chest.x, 1000);
    trolley.CmdPickUpChest(grass.x, grass.y);
    trolley.CmdPlaceTheChest(grass.x, grass.y);
    trolley.CmdPlaceTheChest(-7, 2000);
    interact.CmdPlaceSingleChestOutside(pineChestId(), grass.x, grass.y, 1);
    interact.CmdPlaceSingleChestOutside(pineChestId(), 1000, grass.y, 1);
    interact.CmdPlaceSingleChestOutside(-4, grass.x, grass.y, 1);
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    CharChestCarrier& trolley = localCarrier();
    const ivec2 chest = settingTile("CHEST");
    const ivec2 grass = settingTile("GRASS");

    ASSERT_TRUE(standWestOf(frame, player, grass));
    ASSERT_TRUE(standWestOf(frame, player, chest));
    // The host's chunks have come once the chest shows.
    ASSERT_TRUE(me.stepUntil([&] { return w.onTileMap(chest.x, chest.y) == pineChestId(); }, 1200));
    for (int i = 0; i < 60; ++i) frame();
    const std::uint64_t before = nearPrint(chest, grass);
    badRequests(trolley, interact, chest, grass);
    for (int i = 0; i < 30; ++i) frame();
    me.report("badLeftMapAlone", nearPrint(chest, grass) == before && !trolley.IsHoldingChest() ? "yes" : "no");

    holdItem("chestTrolley", 1);
    ASSERT_TRUE(
        me.stepUntil([&] { return trolley.carrierInPlayerHands && Inventory::instance()->CanMoveCharacter(); }, 300));
    pressUse(frame);
    const bool lifted = me.stepUntil(
        [&] { return trolley.carryingChestId.get() == pineChestId() && w.onTileMap(chest.x, chest.y) == -1; }, 600);
    me.report("lifted", lifted ? "yes" : "no");
    me.report("onTrolley", trolley.carryingPrefab ? "yes" : "no");
    // A little walk with it, then round to the grass where it goes.
    Input::simulate("<Keyboard>/w", 1);
    for (int i = 0; i < 40; ++i) frame();
    Input::simulate("<Keyboard>/w", 0);
    for (int i = 0; i < 10; ++i) frame();
    me.report("stillOn", trolley.IsHoldingChest() ? "yes" : "no");
    ASSERT_TRUE(standWestOf(frame, player, grass));
    pressUse(frame);
    const bool down =
        me.stepUntil([&] { return !trolley.IsHoldingChest() && w.onTileMap(grass.x, grass.y) == pineChestId(); }, 600);
    me.report("setDown", down ? "yes" : "no");
    me.report("trolleyKept", heldSlotItem() == Inventory::instance()->idOfKey("chestTrolley") &&
                                     !Inventory::instance()->quickBarIsLocked
                                 ? "yes"
                                 : "no");

    // Opened where it now stands, the chest shows what it held.
    holdItem("chestTrolley", 1);
    pressInteract(frame);
    me.stepUntil([&] { return !contentsOf(ContainerManager::manage->findChest(grass.x, grass.y, -1, -1)).empty(); },
                 600);
    me.report("seen", contentsOf(ContainerManager::manage->findChest(grass.x, grass.y, -1, -1)));
    if (ChestWindow* window = ChestWindow::chests) window->closeChestInWindow();
    ASSERT_TRUE(me.stepUntil([&] { return w.onTileStatusMap(grass.x, grass.y) == 0; }, 600));
    for (int i = 0; i < 30; ++i) frame();

    // Away with it again, out of the game.
    ASSERT_TRUE(me.stepUntil([&] { return Inventory::instance()->CanMoveCharacter(); }, 600));
    pressUse(frame);
    me.report("liftedAgain", me.stepUntil([&] { return trolley.IsHoldingChest(); }, 600) ? "yes" : "no");
    for (int i = 0; i < 10; ++i) frame();
}

TEST(TrolleyTogether, AGuestTrolleysAFullChestElsewhereByInputAndLeavesTheNextOneBehindAsDrops) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    auto& world = *WorldManager::instance();
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    const ivec2 chest = grassWithRoomWest(dock);
    const ivec2 grass = grassWithRoomWest(dock + ivec2(5, 5), {chest, chest - ivec2(1, 0)});
    ASSERT_NE(chest, ivec2(-1));
    ASSERT_NE(grass, ivec2(-1));
    standFullChest(chest);
    frame();
    const std::string contents = contentsOf(hostRecordAt(chest));

    PeerGroup group(frame);
    startGuest(group, {{"CHEST", chest}, {"GRASS", grass}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "lifted"); }, 9000));
    EXPECT_EQ(group.value("guest", "badLeftMapAlone"), "yes");
    EXPECT_EQ(group.value("guest", "lifted"), "yes");
    EXPECT_EQ(group.value("guest", "onTrolley"), "yes");
    EXPECT_EQ(world.onTileMap(chest.x, chest.y), -1);
    EXPECT_EQ(hostRecordAt(chest), nullptr);

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seen"); }, 6000));
    EXPECT_EQ(group.value("guest", "stillOn"), "yes");
    EXPECT_EQ(group.value("guest", "setDown"), "yes");
    EXPECT_EQ(group.value("guest", "trolleyKept"), "yes");
    EXPECT_EQ(world.onTileMap(grass.x, grass.y), pineChestId());
    EXPECT_EQ(contentsOf(hostRecordAt(grass)), contents);
    EXPECT_EQ(group.value("guest", "seen"), contents) << "the guest's view of the moved chest";

    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 6000));
    EXPECT_EQ(group.value("guest", "liftedAgain"), "yes");
    EXPECT_EQ(group.wait("guest"), 0);
    // Its chest and every slot of it lie where the guest left, kept for the save.
    const int chestItem = Inventory::instance()->idOfKey("pineChest");
    std::size_t kept = 0, chests = 0;
    ASSERT_TRUE(group.runUntil(
        [&] {
            kept = chests = 0;
            for (const DroppedItem* drop : world.getDropsToSave()) {
                kept += drop ? 1 : 0;
                chests += drop && drop->myItemId.get() == chestItem ? 1 : 0;
            }
            return kept >= 1 + Chest::slots && chests == 1;
        },
        600))
        << kept << " drops kept, " << chests << " of them the chest";
    EXPECT_TRUE(ContainerManager::manage->carriedChests().empty());
    endSharedIsland();
}

} // namespace
} // namespace fm::test
