// A guest fishing with the iron rod on the host's bank, by real input: a shark of the host's water
// takes the guest's bait and hooks itself; the guest's line holds five, the guest plays the shark in
// (reeling while it rests, letting it run while it pulls), and both see it land on the bank beside
// the guest, lie stunned there, and then make its own way back to the water.
#include "../together/SharedIsland.h"
#include "RodStage.h"

#include "animals/combat/Damageable.h"
#include "animals/fish/CatchSharkScript.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "tools/fishing/BobberScript.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using namespace toys;
using namespace fishing;

/// The shark on land on this peer, if one is.
CatchSharkScript* sharkAshore() {
    for (CatchSharkScript* s : Scene::current().findObjectsOfType<CatchSharkScript>())
        if (s->object().activeInHierarchy() && s->isSpawned() && s->isOnLand.get()) return s;
    return nullptr;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    const Frame frame = [&] { me.step(); };
    CharMovement* player = guestOnBank(me, frame, "ironFishingRod");
    ASSERT_TRUE(player);
    NetworkFishingRod& rod = *rodOf(*player);
    pressUse(true);
    for (int i = 0; i < 60; ++i) frame();
    pressUse(false);
    me.report("cast",
              me.stepUntil([&] { return heldRod(*player) && heldRod(*player)->castComplete; }, 300) ? "yes" : "no");
    const bool hooked = me.stepUntil([&] { return rod.fishOnLine.get() == NetworkFishingRod::sharkOnLine; }, 60 * 40);
    me.report("hooked", hooked ? "yes" : "no");
    me.report("lineHealth", std::to_string(rod.fullLineHealth));
    for (int i = 0; i < 60 * 90 && rod.lineIsCasted; ++i) {
        pressUse(!rod.pulling.get());
        frame();
    }
    pressUse(false);
    me.report("landed", !rod.lineIsCasted && rod.currentLineHealth > 0 ? "yes" : "no");
    CatchSharkScript* ashore = nullptr;
    me.stepUntil([&] { return (ashore = sharkAshore()) != nullptr; }, 300);
    me.report("sawAshore",
              ashore && glm::distance(ashore->object().position(), player->object().position()) < 4 ? "yes" : "no");
    me.report("sawStunned",
              ashore && me.stepUntil([&] { return ashore->get<Damageable>()->isStunned(); }, 30) ? "yes" : "no");
    leaveIsland(me);
}

TEST(SharkTogether, AGuestPlaysASharkInOnTheIronRodAndBothSeeItStunnedAshore) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const ivec2 bank = banksSideBySide(3);
    ASSERT_NE(bank, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(bank), 90));
    // The shark swims, so the navigation area runs round the players as it does in play.
    if (NetworkNavMesh::nav && !NetworkNavMesh::nav->isSpawned()) Network::spawn(NetworkNavMesh::nav->object());

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("BANK", text(groundOf(bank + ivec2(0, 3))));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "cast"); }, 6000));
    ASSERT_EQ(group.value("guest", "cast"), "yes");
    CharMovement* guest = otherPlayer(*host);
    ASSERT_TRUE(guest);
    ASSERT_TRUE(group.runUntil([&] { return heldRod(*guest) && heldRod(*guest)->castComplete; }, 300));
    const BobberScript& bait = *heldRod(*guest)->bobber->get<BobberScript>();
    EXPECT_TRUE(bait.catchSharks) << "the host sees the guest's iron rod's bait as one for sharks";

    // A shark of the host's water comes by the guest's bait, nose first.
    const vec3 at = bait.object().position() - vec3(2.0f, 0, 0);
    AnimalAI* shark = AnimalManager::manage->spawnFreeAnimal(5, vec3(at.x, 0, at.z));
    ASSERT_TRUE(shark);
    shark->setSleepPos(shark->object().position());
    Network::spawn(shark->object());
    ASSERT_TRUE(group.runUntil([&] { return shark->myAgent && shark->myAgent->enabled(); }, 60 * 20));
    ASSERT_TRUE(shark->myAgent->warp(bait.object().position() - vec3(2.5f, 1, 0)));
    shark->object().setRotation(glm::angleAxis(glm::radians(90.0f), vec3(0, 1, 0)));

    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "landed"); }, 60 * 150));
    EXPECT_EQ(group.value("guest", "hooked"), "yes") << "the shark took the guest's bait";
    EXPECT_EQ(group.value("guest", "lineHealth"), "5") << "the iron rod's line";
    EXPECT_EQ(group.value("guest", "landed"), "yes");
    CatchSharkScript* ashore = nullptr;
    ASSERT_TRUE(group.runUntil([&] { return (ashore = sharkAshore()) != nullptr; }, 300)) << "the host has it ashore";
    Ref<Object> landed(&ashore->object());
    EXPECT_LT(glm::distance(landed->position(), guest->object().position()), 4.0f) << "beside the guest";
    EXPECT_TRUE(group.runUntil([&] { return landed && landed->get<Damageable>()->isStunned(); }, 30));
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 600));
    EXPECT_EQ(group.value("guest", "sawAshore"), "yes");
    EXPECT_EQ(group.value("guest", "sawStunned"), "yes");
    EXPECT_EQ(group.wait("guest"), 0);
    EXPECT_TRUE(stepUntil(
        frame, [&] { return landed && !ashore->isOnLand.get(); }, 60 * 60))
        << "back in the water";
    closeIsland();
}

} // namespace
} // namespace fm::test
