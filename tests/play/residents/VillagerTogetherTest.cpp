// The generated villager moving in while a guest is on the island: its drawn looks reach the guest
// though it is far off, so the guest sees it dressed as the host does once it comes near; a guest
// who joins later still sees that same body dressed alike, never respawned for it.
#include "../together/SharedIsland.h"
#include "ResidentStage.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "residents/NPCDetails.h"
#include "residents/NPCManager.h"
#include "residents/looks/NPCLooks.h"
#include "residents/looks/VillagerLooks.h"
#include "residents/map/NPCMapAgent.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <cstdlib>

namespace fm::test {
namespace {

constexpr int kVillager = 10;

/// The villager's drawn looks and name as this peer holds them; empty until they have come.
std::string drawnLooks() {
    const NPCInventory* r = VillagerLooks::record(kVillager);
    if (!r || !r->isVillager) return "";
    return fmt::format("{} {} {} {} {} {} {} {} {} {} {}", NPCDetails::get(kVillager)->NPCName, r->isFem, r->nameId,
                       r->hairId, r->hairColorId, r->eyesId, r->eyeColorId, r->skinId, r->shirtId, r->pantsId,
                       r->shoesId);
}

/// What the villager's live body wears on this peer: who it is dressed as, its hair and shirt.
std::string worn(const NPCAI& body) {
    const NPCLooks* looks = body.get<NPCLooks>();
    if (!looks || looks->dressedAs != kVillager) return "";
    return fmt::format("{} {} {}", looks->dressedAs, looks->onHead ? looks->onHead->name : "-",
                       looks->shirtWorn ? looks->shirtWorn->name : "-");
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me));
    me.report("joined");
    if (peerRole() == "guest") {
        ASSERT_TRUE(me.stepUntil([] { return !drawnLooks().empty(); }, 1200)) << "the looks come while it is away";
        me.report("looks", drawnLooks());
        EXPECT_EQ(liveResident(kVillager), nullptr) << "it is far off";
    }
    ASSERT_TRUE(me.stepUntil([] { return liveResident(kVillager) && !worn(*liveResident(kVillager)).empty(); }, 2400));
    NPCAI& body = *liveResident(kVillager);
    me.report("worn", worn(body));
    me.report("body", std::to_string(body.netId()));
    if (peerRole() == "late") me.report("looks", drawnLooks());
    for (int i = 0; i < 20; ++i) me.step();
    me.finish();
    std::_Exit(0);
}

TEST(Villager, MovesInWithTheSameLooksOnHostAndGuestsAndALateJoinerSeesItDressed) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostByTheDock());
    const vec3 dock = fm::test::dock();
    PeerGroup group([] { frame(); });
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "joined"); }, 4000));

    // It moves in far from everyone: only its looks travel.
    NPCManager& roster = *NPCManager::manage;
    roster.moveInNPC(kVillager);
    NPCMapAgent& agent = *roster.getMapAgentForNPC(kVillager);
    agent.currentPosition = dock + vec3(600, 0, 600);
    ASSERT_FALSE(drawnLooks().empty());
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "looks"); }, 1200));
    EXPECT_EQ(group.value("guest", "looks"), drawnLooks()) << "the guest holds the host's draw";

    // It comes to the dock: both see the same body dressed alike.
    agent.currentPosition = dock;
    ASSERT_TRUE(group.runUntil([] { return liveResident(kVillager) && !worn(*liveResident(kVillager)).empty(); }, 900));
    NPCAI& body = *liveResident(kVillager);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "worn"); }, 2400));
    EXPECT_EQ(group.value("guest", "worn"), worn(body));

    // A late joiner finds it already about, and sees it dressed without a new body.
    startGuest(group, {}, "late");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("late", "worn"); }, 6000));
    EXPECT_EQ(group.value("late", "worn"), worn(body));
    EXPECT_EQ(group.value("late", "looks"), drawnLooks());
    EXPECT_EQ(group.value("late", "body"), std::to_string(body.netId())) << "no respawn for the late joiner";
    ASSERT_EQ(liveResident(kVillager), &body);
    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_EQ(group.wait("late"), 0);
}

} // namespace
} // namespace fm::test
