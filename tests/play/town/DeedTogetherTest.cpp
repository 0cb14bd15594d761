// A guest and the host give materials to the host's building site by real input. The guest's box
// opens the give window only once the host has sent the site's amounts; the guest picks part of one
// stack and the whole of another, the rest stays in its pockets, and the host takes the amounts over.
// The host then gives the last of them, part of a stack again: the guest sees the site complete and
// the sign thanks the host.
#include "../residents/ResidentStage.h"
#include "../together/SharedIsland.h"
#include "GiveMaterials.h"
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
    // Three of the first material, and the whole of the second.
    ASSERT_TRUE(pickForGive(needs[0], 3, step));
    ASSERT_TRUE(pickForGive(needs[1], 0, step));
    for (int i = 0; i < 10; ++i) me.step();
    ASSERT_TRUE(pressPlace(step));
    ASSERT_TRUE(me.stepUntil([] { return !GiveNPC::isOpen(); }, 120));
    // Out of the way of the host, who comes to the box next.
    settleAt(player, front + vec3(6, 0, -4), vec3(0, 0, 1), step);
    me.report("gave",
              fmt::format("{} | {} {}", joined(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y)),
                          pockets.getAmountOfItemInAllSlots(needs[0]), pockets.getAmountOfItemInAllSlots(needs[1])));
    // The host's gift reaches the guest's copy.
    me.stepUntil([&] { return DeedManager::hasAllMaterials(at.x, at.y); }, 3000);
    me.report("complete", joined(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y)));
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
    EXPECT_EQ(group.value("guest", "gave"), fmt::format("5 3 | {} 0", amounts[0] + 2))
        << "the guest gives what it picked and keeps the rest";
    ASSERT_TRUE(group.runUntil(
        [&] {
            return DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y) == std::vector<std::int32_t>{5, 3};
        },
        600))
        << "the host takes the guest's gift over: " << joined(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y));

    // The host gives the rest: one log picked from a stack of four, and a whole stack of fibre of which
    // the site takes what it lacks.
    const auto step = [&] { group.round(); };
    Inventory& pockets = *Inventory::instance();
    const auto needs = DeedManager::getRequiredItemsForDeed(at.x, at.y);
    ASSERT_TRUE(pockets.addItemToInventory(needs[0], 4, false));
    ASSERT_TRUE(pockets.addItemToInventory(needs[1], 10, false));
    CharMovement& player = *localPlayer();
    const float ground = std::max(static_cast<float>(world.heightMap(at.x, at.y)), 1.0f);
    settleAt(player, frontOfSite(at, ground), vec3(0, 0, 1), step);
    pressInteract(step);
    ConversationManager& talk = *ConversationManager::manage;
    ASSERT_TRUE(group.runUntil([&] { return talk.inOptionScreen && !talk.optionButtons.empty(); }, 900));
    for (int i = 0; i < 45; ++i) step();
    ASSERT_TRUE(clickByPointer(step, &talk.optionButtons[0]->object()));
    ASSERT_TRUE(group.runUntil([] { return GiveNPC::isOpen(); }, 60)) << "the host's window opens at once";
    for (int i = 0; i < 20; ++i) step();
    // This host boots straight into its island, without the title that lays out the pockets' slot
    // views, so its picks go to the handler a slot's click calls: right clicks choose a part.
    GiveNPC& give = *GiveNPC::give;
    InventorySlot& logs = *pocketWith(needs[0]);
    for (int i = 0; i < amounts[0] - 5; ++i) give.clickSlotForGive(logs, 1);
    EXPECT_EQ(logs.giveAmount, amounts[0] - 5);
    give.clickSlotForGive(*pocketWith(needs[1]), 0);
    step();
    ASSERT_TRUE(pressPlace(step));
    ASSERT_TRUE(group.runUntil([] { return !GiveNPC::isOpen(); }, 120));
    EXPECT_EQ(DeedManager::getItemsAlreadyGivenForDeed(at.x, at.y), amounts);
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(needs[0]), 4 - (amounts[0] - 5));
    EXPECT_EQ(pockets.getAmountOfItemInAllSlots(needs[1]), 10 - (amounts[1] - 3));
    ASSERT_TRUE(group.runUntil(
        [&] {
            const ConversationObject* said = talk.conversationToReadThrough;
            return said && said->name == "ConstructionBoxLastMaterials";
        },
        300))
        << "the sign thanks the host for the last of them";
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "complete"); }, 3000));
    EXPECT_EQ(group.value("guest", "complete"), joined(amounts)) << "the guest sees the site complete";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
