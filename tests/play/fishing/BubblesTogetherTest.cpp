// Bubbles over sea creatures, host and guest side by side on one bank: a player whose fishing licence
// is at its second level sees the bubbles rise over a sea creature in the water ahead, while one at
// the first level sees none over the same creature. Raising the licence shows bubbles over creatures
// that come along afterwards, not over one already there.
#include "../together/SharedIsland.h"
#include "BugStage.h"
#include "RodStage.h"

#include "engine/scene/Scene.h"
#include "generation/island/GenerateMap.h"
#include "progression/licences/LicenceManager.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"
#include "tools/fishing/UnderwaterBubbles.h"

#include <gtest/gtest.h>

#include <algorithm>

namespace fm::test {
namespace {

using namespace toys;
using namespace fishing;

void holdFishingLicence(int level) {
    Licence* fishing = LicenceManager::licence(UnderwaterBubbles::fishingLicence);
    ASSERT_TRUE(fishing);
    fishing->currentLevel = level;
}

/// The bubbles of a sea creature that show on this peer at this frame.
int showing(const UnderwaterBubbles& bubbles) {
    int n = 0;
    for (const Ref<Object>& b : bubbles.bubbles) n += b && b->activeInHierarchy();
    return n;
}
int bubblesShowing(const Object& creature) {
    const UnderwaterBubbles* bubbles = creature.getInChildren<UnderwaterBubbles>(true);
    return bubbles ? showing(*bubbles) : -1;
}

/// Bubbles showing over any creature on this peer.
int anyBubbles() {
    int n = 0;
    for (UnderwaterBubbles* b : Scene::current().findObjectsOfType<UnderwaterBubbles>()) n += showing(*b);
    return n;
}

void runGuest() {
    PeerChild& me = PeerChild::get();
    CharMovement* player = joinIsland(me);
    ASSERT_TRUE(player);
    const Frame frame = [&] { me.step(); };
    ASSERT_TRUE(standAt(frame, *player, parse(peerSetting("BANK")), 90));
    holdFishingLicence(2);
    me.report("ready");
    // The host lets a sea creature out in the water ahead once both stand on the bank.
    me.report("sawBubbles", stepUntil(
                                frame, [] { return anyBubbles() > 0; }, 60 * 10)
                                ? "yes"
                                : "no");
    leaveIsland(me);
}

TEST(BubblesTogether, OnlyAPlayerWithTheSecondFishingLicenceSeesThemRise) {
    FaultWatch faults;
    if (peerRole() == "guest") return runGuest();
    CharMovement* host = hostIsland();
    ASSERT_TRUE(host);
    const ivec2 bank = banksSideBySide(2);
    ASSERT_NE(bank, ivec2(-1));
    ASSERT_TRUE(standAt(frame, *host, groundOf(bank), 90));
    holdFishingLicence(1);
    const int species = shippedSpecies(true).front();
    const auto seaCreatureAhead = [&] {
        const vec3 water = groundOf(bank + ivec2(4, 0));
        return letOut(species, vec3(water.x, -1.5f, water.z), true);
    };

    PeerGroup group(frame);
    group.setSetting("PORT", std::to_string(Network::port()));
    group.setSetting("BANK", text(groundOf(bank + ivec2(0, 2))));
    group.start("guest");
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 6000));
    BugTypes* first = seaCreatureAhead();
    ASSERT_TRUE(first);
    Ref<Object> firstCreature(&first->object());
    int hostSaw = 0;
    ASSERT_TRUE(group.runUntil(
        [&] {
            hostSaw = std::max(hostSaw, anyBubbles());
            return group.finished("guest");
        },
        3000));
    EXPECT_EQ(group.value("guest", "sawBubbles"), "yes") << "the second level shows them";
    EXPECT_EQ(hostSaw, 0) << "the first level shows none over the same creature";
    EXPECT_EQ(group.wait("guest"), 0);

    // Raised, the licence shows bubbles over the next creature; the one already there stays plain.
    holdFishingLicence(2);
    BugTypes* next = seaCreatureAhead();
    ASSERT_TRUE(next);
    Ref<Object> nextCreature(&next->object());
    int firstShowed = 0;
    EXPECT_TRUE(stepUntil(
        frame,
        [&] {
            if (firstCreature) firstShowed = std::max(firstShowed, bubblesShowing(*firstCreature));
            return nextCreature && bubblesShowing(*nextCreature) > 0;
        },
        60 * 10))
        << "the second level shows them over a creature met afterwards";
    EXPECT_EQ(firstShowed, 0) << "a creature's bubbles follow the licence it was met with";
    closeIsland();
}

} // namespace
} // namespace fm::test
