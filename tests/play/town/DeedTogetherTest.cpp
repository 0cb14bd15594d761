// A guest gives materials to the host's building site by real input: its box opens the give window
// only once the host has sent the site's amounts, the guest's gift takes only what the site lacks, and
// the host takes the guest's amounts over and tells them back to everyone.
#include "../residents/ResidentStage.h"
#include "../together/SharedIsland.h"
#include "SettleAt.h"
#include "engine/input/Input.h"
#include "engine/ui/Rect.h"
#include "items/catalogue/Inventory.h"
#include "support/FaultWatch.h"
#include "support/IslandSpots.h"
#include "support/PeerGroup.h"
#include "town/deeds/DeedManager.h"
#include "trade/give/GiveNPC.h"
#include "ui/windows/OptionWindow.h"
#include "world/grid/WorldManager.h"
#include "world/objects/ObjectTables.h"

#include <gtest/gtest.h>

#include <cstdlib>
#include <sstream>

namespace fm::test {
namespace {

std::string joined(const std::vector<std::int32_t>& v) {
    std::string out;
    for (std::int32_t n : v) out += (out.empty() ? "" : " ") + std::to_string(n);
    return out;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const auto step = [&] { me.step(); };
    ASSERT_TRUE(joinHostAsGuest(me));
    std::istringstream tile(peerSetting("SITE"));
    ivec2 at;
    tile >> at.x >> at.y;
    CharMovement& player = *localPlayer();
    WorldManager& world = *WorldManager::instance();
    Inventory& pockets = *Inventory::instance();
    const int site = ObjectTables::objectId("baseTentSite");
    // The guest walks up to the site: its chunk comes from the host.
    const float ground = std::max(static_cast<float>(world.heightMap(at.x, at.y)), 1.0f);
    const vec3 front = frontOfSite(at, ground);
    for (int i = 0; i < 400 && world.onTileMap(at.x, at.y) != site; ++i) {
        player.object().setPosition(front);
        if (Rigidbody* body = player.MyRigidBody.get()) body->teleport(front);
        me.step();
    }
    ASSERT_EQ(world.onTileMap(at.x, at.y), site) << "the guest sees the site";
    const auto needs = DeedManager::getRequiredItemsForDeed(at.x, at.y);
    const auto amounts = DeedManager::getRequiredAmountForDeed(at.x, at.y);
    ASSERT_EQ(needs.size(), 2u);
    ASSERT_TRUE(pockets.addItemToInventory(needs[0], amounts[0] + 5, false));
    ASSERT_TRUE(pockets.addItemToInventory(needs[1], 3, false));
    // Its own copy still says nothing was given; the host's says 2 of the first.
    me.report("stale", joined(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y)));
    settleAt(player, front, vec3(0, 0, 1), [&] { me.step(); });
    pressInteract(step);
    ConversationManager& talk = *ConversationManager::manage;
    ASSERT_TRUE(me.stepUntil([&] { return talk.inOptionScreen && !talk.optionButtons.empty(); }, 900));
    for (int i = 0; i < 45; ++i) me.step();
    ASSERT_TRUE(clickByPointer(step, &talk.optionButtons[0]->object()));
    ASSERT_TRUE(me.stepUntil([] { return GiveNPC::isOpen(); }, 900)) << "the window opens on the host's answer";
    me.report("opened", joined(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y)));
    for (int i = 0; i < 20; ++i) me.step();
    ASSERT_TRUE(clickByPointer(step, GiveNPC::give->placeButton.get()));
    ASSERT_TRUE(me.stepUntil([] { return !GiveNPC::isOpen(); }, 120));
    me.report("gave",
              fmt::format("{} | {} {}", joined(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y)),
                          pockets.getAmountOfItemInAllSlots(needs[0]), pockets.getAmountOfItemInAllSlots(needs[1])));
    for (int i = 0; i < 120; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(TownDeedsTogether, AGuestsGiftReachesTheHostsSiteAndEveryPeer) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostWithItsPlayer());
    // The host's site stands inland with two of its first material given already.
    WorldManager& world = *WorldManager::instance();
    const int site = ObjectTables::objectId("baseTentSite");
    const ivec2 at = inlandTile(3);
    NetworkMapSharer::Instance->RpcPlaceMultiTiledObject(site, at.x, at.y, 1);
    for (int i = 0; i < 10; ++i) frame();
    ASSERT_EQ(world.onTileMap(at.x, at.y), site);
    DeedManager::returnStackAndDonateItemToDeed(DeedManager::getRequiredItemsForDeed(at.x, at.y)[0], 2, at.x, at.y);
    const auto amounts = DeedManager::getRequiredAmountForDeed(at.x, at.y);

    PeerGroup group([] { frame(); });
    startGuest(group, {{"SITE", at}});
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "stale"); }, 6000));
    EXPECT_EQ(group.value("guest", "stale"), "0 0") << "a guest's own copy knows nothing of the gifts";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "opened"); }, 3000));
    EXPECT_EQ(group.value("guest", "opened"), "2 0") << "the box shows the host's amounts";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "gave"); }, 3000));
    EXPECT_EQ(group.value("guest", "gave"), fmt::format("{} 3 | 7 0", amounts[0]))
        << "the guest gives what the site lacks and keeps the rest";
    ASSERT_TRUE(group.runUntil(
        [&] {
            return DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y) == std::vector<std::int32_t>{amounts[0], 3};
        },
        600))
        << "the host takes the guest's gift over: " << joined(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y));
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
