// Progress belongs to each player: a guest who joins draws its own daily tasks, buys a licence with its
// own points, and counts a find the host tells it about, while the host's own licences and milestones
// stay as they were.
#include "../together/SharedIsland.h"
#include "engine/net/NetworkIdentity.h"
#include "player/CharMovement.h"
#include "progression/licences/LicenceManager.h"
#include "progression/licences/PermitPointsManager.h"
#include "progression/milestones/MilestoneManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

using G = DailyTaskGenerator;
constexpr int kExcavation = static_cast<int>(LicenceTypes::Excavation);

void runGuest() {
    PeerChild& me = PeerChild::get();
    ASSERT_TRUE(joinHostAsGuest(me, 0));
    ASSERT_TRUE(me.stepUntil([] { return G::generate && G::generate->currentTasks.has_value(); }));
    me.report("tasks", std::to_string((*G::generate->currentTasks)[0].taskTypeId));
    // The guest's own points buy the guest's own licence, through the window's confirm step.
    PermitPointsManager::addPoints(600);
    LicenceManager::openLicenceWindow();
    LicenceManager::manage->openConfirmWindow(kExcavation);
    LicenceManager::manage->confirmAndBuy();
    me.report("licence", std::to_string(LicenceManager::currentLevel(kExcavation)));
    me.report("points", std::to_string(PermitPointsManager::getCurrentPoints()));
    me.report("ready");
    ASSERT_TRUE(me.stepUntil([] { return MilestoneManager::getMilestonePointsInt(G::DigUpTreasure) > 0; }));
    me.report("dug", std::to_string(MilestoneManager::getMilestonePointsInt(G::DigUpTreasure)));
    me.finish();
    endSharedIsland();
}

TEST(ProgressTogether, AGuestKeepsItsOwnTasksLicencesAndMilestones) {
    FaultWatch faults;
    if (!peerRole().empty()) return runGuest();
    ASSERT_TRUE(hostMainScene(600));
    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "ready"); }, 4000));
    EXPECT_NE(group.value("guest", "tasks"), "0");
    EXPECT_EQ(group.value("guest", "licence"), "1");
    EXPECT_EQ(group.value("guest", "points"), "100") << "the level cost the guest 500 of its 600";

    // The host tells the guest of a find the guest dug up; the guest counts it, the host does not.
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    const NetworkIdentity* guest = nullptr;
    for (CharMovement* body : Scene::current().findObjectsOfType<CharMovement>())
        if (body != sharer.localChar.get()) guest = body->get<NetworkIdentity>();
    ASSERT_NE(guest, nullptr);
    sharer.TargetGiveDigUpTreasureMilestone(guest->owner(), -1);
    ASSERT_TRUE(group.runUntil([&] { return group.finished("guest"); }, 600));
    EXPECT_EQ(group.value("guest", "dug"), "1");
    EXPECT_EQ(MilestoneManager::getMilestonePointsInt(G::DigUpTreasure), 0);
    EXPECT_EQ(LicenceManager::currentLevel(kExcavation), 0);
    EXPECT_EQ(PermitPointsManager::getCurrentPoints(), 0);
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
