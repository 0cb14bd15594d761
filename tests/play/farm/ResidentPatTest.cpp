// A resident gives a farm animal a fuss, host and guest. With a hen owned on the island and a resident
// of the town in the mood to pet an animal, the resident seeks the hen out, walks up and pats it: the
// hen's record counts it as patted today, and the guest sees the pat on the hen too. A resident with
// no farm animal about never settles on one to pet.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../residents/ResidentStage.h"
#include "../talk/ResidentDayStage.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "residents/live/NPCDoesTasks.h"
#include "support/FaultWatch.h"
#include "support/PeerGroup.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kHen = 10, kResident = 2;

ivec2 dock2() { return WorldManager::tileOf(dock()); }
const char* const kName = "Clementine";

void runGuest(Guest& guest) {
    auto& me = guest.me;
    FarmAnimal* hen = nullptr;
    ASSERT_TRUE(me.stepUntil([&] { return (hen = farmAnimalNamed(kName)) != nullptr; }, 900));
    me.report("seen");
    me.report("patted", yes(me.stepUntil([&] { return hen->hasBeenPatted.get(); }, 6000)));
}

TEST(ResidentPat, AResidentSeeksOutAHenAndPatsItSeenByTheGuest) {
    FaultWatch faults;
    if (playedAsGuest(runGuest)) return;
    CharMovement* host = hostByTheDock();
    ASSERT_TRUE(host);
    runNavigationArea();
    // The hen's spot first, so the resident comes to life on the same ground a few steps off.
    const ivec2 spot = grassWithRoomWest(dock2() + ivec2(4, 0));
    ASSERT_NE(spot, ivec2(-1));
    NPCAI* resident = freeResidentAt(kResident, worldOf(spot) - vec3(6, 0, 0));
    ASSERT_TRUE(resident && resident->doesTask) << whyNotFree(kResident);
    NPCDoesTasks& tasks = *resident->doesTask;

    // Nobody to pet yet: the search settles on nothing.
    tasks.clearTask();
    tasks.currentTask = NPCDoesTasks::typeOfTask::FindingAnimalToPet;
    tasks.findATask();
    EXPECT_FALSE(tasks.hasTask);
    EXPECT_FALSE(tasks.wantsToPet);

    FarmAnimalManager::manage->spawnNewFarmAnimalWithDetails(kHen, -1, kName, worldOf(spot));
    FarmAnimal* hen = farmAnimalNamed(kName);
    ASSERT_TRUE(hen && hen->myAi);
    hen->myAi->minWaitTime = hen->myAi->maxWaitTime = 1e6f;
    const int record = recordNamed(kName);
    ASSERT_GE(record, 0);
    PeerGroup group(frame);
    startGuest(group);
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "seen"); }, 6000));
    EXPECT_TRUE(group.runUntil(
        [&] {
            // Kept in the mood for a pat until it has chosen the hen (the clock's task checks draw others).
            if (!tasks.hasTask) tasks.currentTask = NPCDoesTasks::typeOfTask::FindingAnimalToPet;
            return FarmAnimalManager::manage->farmAnimalDetails[static_cast<std::size_t>(record)].hasBeenPatted;
        },
        6000))
        << "the resident pats the hen";
    EXPECT_TRUE(hen->hasBeenPatted.get());
    ASSERT_TRUE(group.runUntil([&] { return group.reported("guest", "patted"); }, 3000));
    EXPECT_EQ(group.value("guest", "patted"), "yes") << "the guest sees the hen patted";
    EXPECT_EQ(group.wait("guest"), 0);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
