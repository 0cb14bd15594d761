// A guest works the host's island by real input and pictures what it made: it breaks copper nodes with
// a copper pickaxe and gathers the ore by holding the interact button, puts that ore into the host's furnace,
// and lays a short bamboo fence. The host sees each result in its own grids; the guest's pictures are
// written under build/shots/ for a person to look at.
#include "ReshapeStage.h"
#include "engine/core/SourceDir.h"

#include "../together/SharedIsland.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/render/Renderer.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharInteract.h"
#include "items/catalogue/Inventory.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <sstream>
#include <vector>

namespace fm::test {
namespace {

constexpr int kNodes = 5, kFence = 3;
/// The furnace takes ore two at a time.
constexpr int kOreNeeded = 2;

/// Draws a few frames (the guest steps undrawn otherwise) and writes the screen under build/shots/.
void picture(PeerChild& me, const std::string& name) {
    me.drawFrames(true);
    for (int f = 0; f < 20; ++f) me.step();
    const std::string folder = std::string(FENMOOR_SOURCE_DIR) + "/build/shots";
    std::filesystem::create_directories(folder);
    Renderer::screenshot(folder + "/" + name + ".png");
    me.drawFrames(false);
}

/// Makes the pocket slot holding `itemId` the one in the hand, as picking it on the quick bar does.
bool takeInHand(int itemId) {
    Inventory& pockets = *Inventory::instance();
    for (std::size_t i = 0; i < pockets.invSlots.size(); ++i)
        if (pockets.invSlots[i].itemNo == itemId) {
            pockets.selectedSlot = static_cast<int>(i);
            pockets.equipNewSelectedSlot();
            return true;
        }
    return false;
}

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    me.drawFrames(false);
    Inventory& pockets = *Inventory::instance();
    std::vector<ivec2> nodes;
    std::istringstream list(peerSetting("NODES"));
    for (ivec2 t; list >> t.x >> t.y;) nodes.push_back(t);
    const ivec2 furnace = settingTile("FURNACE");
    const ivec2 fenceStart = settingTile("FENCE");
    const int ore = pockets.idOfKey("copperOre");

    // Each node is broken from its west side, and what it drops is gathered before the next.
    for (std::size_t i = 0; i < nodes.size() && pockets.getAmountOfItemInAllSlots(ore) < kOreNeeded; ++i) {
        const ivec2 node = nodes[i];
        ASSERT_TRUE(standWestOf(frame, player, node));
        // The node's view comes up once the host's chunk has arrived and the chunk is shown.
        ASSERT_TRUE(me.stepUntil([&] { return w.findTileObjectInUse(node.x, node.y) != nullptr; }, 1200));
        holdItem("copperPickaxe");
        if (i == 0) picture(me, "guest_works_node");
        me.report(fmt::format("broke{}", i), yes(swingUntil(
                                                 frame,
                                                 [&] {
                                                     const int now = w.onTileMap(node.x, node.y);
                                                     return now < 0 || now == 30;
                                                 },
                                                 4000)));
        const int had = pockets.getAmountOfItemInAllSlots(ore);
        Input::simulate("<Keyboard>/f", 1);
        me.stepUntil([&] { return pockets.getAmountOfItemInAllSlots(ore) > had; }, 240);
        Input::simulate("<Keyboard>/f", 0);
        me.stepUntil([&] { return pockets.CanMoveCharacter(); }, 300);
    }
    const int mined = pockets.getAmountOfItemInAllSlots(ore);
    me.report("mined", std::to_string(mined));
    ASSERT_GE(mined, kOreNeeded);

    ASSERT_TRUE(standWestOf(frame, player, furnace));
    ASSERT_TRUE(takeInHand(ore));
    pressUse(frame);
    me.report("smelting", yes(me.stepUntil([&] { return w.onTileStatusMap(furnace.x, furnace.y) == ore; }, 300)));
    picture(me, "guest_works_furnace");

    // A fence line running north, panel by panel from the west.
    holdItem("bambooFencePanel", kFence);
    const int fence = ObjectTables::objectId("bambooFence");
    bool laid = true;
    for (int i = 0; i < kFence; ++i) {
        const ivec2 panel = fenceStart + ivec2(0, i);
        ASSERT_TRUE(standWestOf(frame, player, panel));
        pressUse(frame);
        laid = me.stepUntil([&] { return w.onTileMap(panel.x, panel.y) == fence; }, 240) && laid;
    }
    me.report("fenced", yes(laid));
    ASSERT_TRUE(standWestOf(frame, player, fenceStart + ivec2(-2, 1)));
    picture(me, "guest_works_fence");
    guest.reportLocks();
}

TEST(GuestWorksShots, AGuestMinesOreSmeltsItAndLaysAFenceByRealInput) {
    FaultWatch faults;
    if (playedAsGuest(runGuest, 960, 540)) return;
    ASSERT_TRUE(hostMainScene());
    auto& w = *WorldManager::instance();
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const ivec2 dock = GenerateMap::instance()->landmarks.startingDockPosition;
    // Nodes and the furnace on open grass near the dock, each with room west of it to stand, and a
    // fence line of open tiles.
    std::vector<ivec2> taken;
    const auto spot = [&](ivec2 from) {
        const ivec2 at = grassWithRoomWest(from, taken);
        taken.push_back(at);
        taken.push_back(at - ivec2(1, 0));
        return at;
    };
    std::string nodes;
    for (int i = 0; i < kNodes; ++i) {
        const ivec2 at = spot(dock + ivec2(0, 4));
        ASSERT_NE(at, ivec2(-1));
        nodes += fmt::format("{} {} ", at.x, at.y);
        w.onTileChunkHasChanged(at.x, at.y);
        sharer.RpcUpdateOnTileObject(ObjectTables::objectId("copperNode"), at.x, at.y);
    }
    const ivec2 furnace = spot(dock + ivec2(0, 3));
    ASSERT_NE(furnace, ivec2(-1));
    w.onTileChunkHasChanged(furnace.x, furnace.y);
    sharer.RpcUpdateOnTileObject(ObjectTables::objectId("stoneFurnacePlaced"), furnace.x, furnace.y);
    sharer.RpcSetRotation(furnace.x, furnace.y, 2);
    const ivec2 fenceStart = findTile(dock + ivec2(0, -4), [&](ivec2 t) {
        const auto near = [&](ivec2 u) {
            return u.x >= t.x - 2 && u.x <= t.x && u.y >= t.y - 1 && u.y <= t.y + kFence;
        };
        return openBox(t - ivec2(2, 0), 3, kFence) && std::none_of(taken.begin(), taken.end(), near);
    });
    ASSERT_NE(fenceStart, ivec2(-1));
    for (int i = 0; i < 5; ++i) frame();

    PeerGroup group(frame);
    group.setSetting("NODES", nodes);
    startGuest(group, {{"FURNACE", furnace}, {"FENCE", fenceStart}});
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 20000));
    EXPECT_EQ(group.value("guest", "broke0"), "yes");
    EXPECT_GE(std::stoi(group.value("guest", "mined")), kOreNeeded);
    EXPECT_EQ(group.value("guest", "smelting"), "yes");
    EXPECT_EQ(group.value("guest", "fenced"), "yes");
    EXPECT_EQ(group.value("guest", "locks"), "0");
    const int ore = Inventory::instance()->idOfKey("copperOre");
    EXPECT_TRUE(w.onTileStatusMap(furnace.x, furnace.y) == ore || w.onTileStatusMap(furnace.x, furnace.y) == -2)
        << "the host's furnace took the ore";
    const TileObjectSettings* first = w.settingsOf(w.onTileMap(taken[0].x, taken[0].y));
    EXPECT_TRUE(!first || !first->isHardStone) << "the first node is gone on the host";
    for (int i = 0; i < kFence; ++i)
        EXPECT_EQ(w.onTileMap(fenceStart.x, fenceStart.y + i), ObjectTables::objectId("bambooFence")) << i;
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
