// A host and a guest by the dock: the guest swings a bug net by the use button at a bug the host lets
// out beside it. The bug goes into the guest's pockets and hand and out of the world; the host sees the
// bug in the guest's hand with the net gripped in its left hand. Then the guest lets a bug go with the
// drop key, and both see it run or fly off.
#include "../player/PlayerStage.h"
#include "../reshape/ReshapeStage.h"
#include "../together/SharedIsland.h"
#include "BugStage.h"

#include "animals/bugs/ReleaseBug.h"
#include "engine/input/Input.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/scene/Object.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "items/catalogue/Inventory.h"
#include "items/catalogue/InventoryItem.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

int speciesSetting() { return std::stoi(peerSetting("BUG_SPECIES")); }

bool releaseSeen() { return !Scene::current().findObjectsOfType<ReleaseBug>().empty(); }

void runGuest(Guest& guest) {
    auto& [me, frame, w, player, interact] = guest;
    const ivec2 tile = settingTile("BUG_TILE");
    ASSERT_TRUE(guest.standAt(tile));
    me.report("standing");
    holdItem("bugNet", 1);
    const int species = speciesSetting();
    Inventory& pockets = *Inventory::instance();
    ASSERT_TRUE(me.stepUntil([&] { return Network::find(std::stoul(peerSetting("BUG_ID"))) != nullptr; }, 600));
    // The guest sees the species the host drew, built from its own model.
    const BugTypes* seen = Network::find(std::stoul(peerSetting("BUG_ID")))->object().get<BugTypes>();
    me.report("sameSpecies",
              yes(me.stepUntil([&] { return seen->getBugTypeId() == species && seen->myBugModel; }, 60)));
    // The use button sweeps the net until the bug is in it.
    EquipItemToChar& equip = *player.myEquip;
    const bool caught = swingUntil(
        frame, [&] { return equip.bugInHandPlaying; }, 900);
    me.report("caught", yes(caught));
    me.report("inHand", yes(me.stepUntil([&] { return equip.currentlyHoldingItemId.get() == species; }, 60)));
    me.report("netInLeftHand",
              yes(me.stepUntil([&] { return equip.leftHandPos && equip.leftHandPos->name == "LeftHandleNet"; }, 60)));
    // The catch window has its moment; the use button puts it away, and the bug into the pockets.
    me.stepUntil([] { return false; }, 90);
    pressUse(frame);
    me.stepUntil([&] { return !equip.bugInHandPlaying; }, 600);
    me.report("pocketed", yes(pockets.getAmountOfItemInAllSlots(species) == 1));
    me.report("shown");

    // A bug let go from the hand with the drop key runs or flies off on every screen.
    holdItem(Inventory::instance()->item(species)->key, 1);
    Input::simulate("<Keyboard>/q", 1);
    frame();
    Input::simulate("<Keyboard>/q", 0);
    me.report("released", yes(me.stepUntil(releaseSeen, 60)));
    me.report("gone", yes(me.stepUntil([] { return !releaseSeen(); }, 60 * 4)));
    // Then the host lets one go, and the guest watches it leave.
    me.report("hostLetGo", yes(me.stepUntil(releaseSeen, 60 * 20)));
}

TEST(NetTogether, AGuestNetsABugTheHostSeesItAndEachSeesTheOtherLetOneGo) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    ASSERT_TRUE(hostMainScene());
    const ivec2 tile = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    ASSERT_NE(tile, ivec2(-1));
    // A flier that stands its ground, so the guest can walk up to it.
    const int species = calmFlier();
    ASSERT_GE(species, 0);
    const WorldManager& world = *WorldManager::instance();
    BugTypes* bug = letOut(species, vec3(2.0f * tile.x, float(world.heightMap(tile.x, tile.y)), 2.0f * tile.y));
    ASSERT_TRUE(bug);
    bug->myAi->isSkiddish = false;

    // What the host sees of the guest: the bug in its hand, the net gripped in its left hand.
    bool hostSawNet = false;
    const auto watchGuest = [&] {
        for (EquipItemToChar* other : Scene::current().findObjectsOfType<EquipItemToChar>())
            if (!other->isLocalPlayer() && other->itemCurrentlyHolding && other->itemCurrentlyHolding->bug &&
                other->leftHandPos && other->leftHandPos->name == "LeftHandleNet" &&
                other->leftHandPos->activeInHierarchy())
                hostSawNet = true;
    };
    PeerGroup group(frame);
    group.setSetting("BUG_TILE", fmt::format("{} {}", tile.x, tile.y));
    group.setSetting("BUG_ID", std::to_string(bug->netId()));
    group.setSetting("BUG_SPECIES", std::to_string(species));
    startGuest(group);
    ASSERT_TRUE(group.runUntil(
        [&] {
            // Held still where the guest stands, as a bug resting on a flower.
            if (bug->isSpawned()) {
                bug->myAi->holdStill(true);
                bug->object().setPosition(vec3(2.0f * tile.x, float(world.heightMap(tile.x, tile.y)), 2.0f * tile.y));
            }
            watchGuest();
            return group.reported("guest", "shown");
        },
        9000));
    EXPECT_EQ(group.value("guest", "sameSpecies"), "yes");
    EXPECT_EQ(group.value("guest", "caught"), "yes");
    EXPECT_EQ(group.value("guest", "inHand"), "yes");
    EXPECT_EQ(group.value("guest", "netInLeftHand"), "yes");
    EXPECT_EQ(group.value("guest", "pocketed"), "yes") << "one bug netted, one bug in the pockets";
    EXPECT_FALSE(bug->isSpawned()) << "the netted bug is out of the world";
    EXPECT_TRUE(hostSawNet) << "the host sees the guest's net in its left hand";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "released"); }, 3000));
    EXPECT_EQ(group.value("guest", "released"), "yes");
    EXPECT_TRUE(group.runUntil(releaseSeen, 120)) << "the host sees the bug let go";
    EXPECT_TRUE(group.runUntil([&] { return group.reported("guest", "gone"); }, 3000));
    EXPECT_EQ(group.value("guest", "gone"), "yes");
    // The host lets a bug go from its own hand; the guest sees it run or fly off.
    holdItem(Inventory::instance()->item(species)->key, 1);
    Input::simulate("<Keyboard>/q", 1);
    frame();
    Input::simulate("<Keyboard>/q", 0);
    EXPECT_TRUE(group.runUntil(releaseSeen, 120)) << "the host's bug is let go";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "hostLetGo"); }, 3000));
    EXPECT_EQ(group.value("guest", "hostLetGo"), "yes") << "the guest sees the host's bug let go";
    EXPECT_EQ(group.wait("guest"), 0);
}

} // namespace
} // namespace fm::test
