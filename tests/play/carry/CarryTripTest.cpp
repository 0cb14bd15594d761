// A crate on the island through a ride down to the mine and back, on the hosted main scene: in the
// mine it is withdrawn (and a boulder found there shows instead), a save made there still keeps the
// crate and not the boulder, and back on the island the crate stands where it was, shared again,
// while the boulder stays below.
#include "../levels/LevelStage.h"

#include "../together/SharedIsland.h"
#include "generation/island/GenerateMap.h"
#include "interaction/CharPickUp.h"
#include "interaction/carry/CarrySave.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"
#include "world/levels/MineEnterExit.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

std::vector<int> savedNow() {
    CarrySave record;
    record.saveAllCarryable();
    std::vector<int> numbers;
    if (record.allCarryables)
        for (const CarryableObject& entry : *record.allCarryables) numbers.push_back(entry.carryablePrefabId);
    return numbers;
}

TEST(CarryTrip, AnIslandCrateWaitsOutARideToTheMineAndTheMinesBoulderStaysBelow) {
    FaultWatch faults;
    ASSERT_TRUE(hostMainScene());
    NetworkMapSharer& sharer = *NetworkMapSharer::Instance;
    CharMovement& host = *sharer.localChar;
    CharPickUp& hands = *host.get<CharPickUp>();
    const ivec2 lift = findObject("mineEntrance");
    ASSERT_NE(lift, ivec2(-1));
    const ivec2 grass = grassWithRoomWest(GenerateMap::instance()->landmarks.startingDockPosition);
    PickUpAndCarry* crate = sharer.spawnACarryable(0, vec3(2.0f * grass.x, 0, 2.0f * grass.y), true);
    ASSERT_TRUE(crate);
    const vec3 placed = crate->object().position();
    std::vector<int> islandSaved = savedNow();
    const Frame step = [] { frame(); };

    ASSERT_TRUE(standInside(step, host, lift));
    givePockets("minePass", 1);
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(stepUntil(
        step, [] { return arrivedOn(1); }, 6000));
    EXPECT_FALSE(crate->object().activeSelf());
    EXPECT_FALSE(crate->isSpawned());
    const ivec2 mineLift = findObject("mineLift");
    PickUpAndCarry* boulder =
        sharer.spawnACarryable(2, vec3(2.0f * (mineLift.x + 3), 0, 2.0f * (mineLift.y + 3)), true);
    ASSERT_TRUE(boulder);
    EXPECT_EQ(savedNow(), islandSaved) << "a save in the mine keeps the island's carryables only";

    ASSERT_TRUE(standInside(step, host, mineLift));
    hands.ConfirmUseMineElevator();
    ASSERT_TRUE(stepUntil(
        step, [] { return arrivedOn(0); }, 6000));
    EXPECT_TRUE(crate->object().activeSelf());
    EXPECT_TRUE(crate->isSpawned());
    EXPECT_EQ(crate->object().position(), placed);
    EXPECT_FALSE(boulder->object().activeSelf());
    EXPECT_EQ(savedNow(), islandSaved);
    endSharedIsland();
}

} // namespace
} // namespace fm::test
