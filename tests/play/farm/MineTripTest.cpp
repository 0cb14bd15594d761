// A mine trip by real travel keeps every owned animal. With a hen, a cow and an ambleback owned by the
// dock, the host rides the lift down: its animals are put away while it is below, their records kept
// with their names, hearts and the spots where they were last seen. Back up the lift, each comes back
// to life as it was, standing on its kept spot rather than setting off at once for somewhere new.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../levels/LevelStage.h"
#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <glm/geometric.hpp>
#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kHen = 10, kCow = 12, kMount = 33;

float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

int liveOwned() {
    int live = 0;
    for (const FarmAnimalDetails& record : FarmAnimalManager::manage->farmAnimalDetails)
        live += record.liveAnimal() != nullptr;
    return live;
}

TEST(FarmMineTrip, TheAnimalsArePutAwayBelowAndComeBackAsTheyWere) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    Game& game = island.game();
    CharMovement& player = island.player();
    // Where each owned animal was last seen alive on the island, in record order.
    std::vector<vec3> lastSeen(3);
    const Frame frame = [&] {
        game.stepUnseen();
        const std::vector<FarmAnimalDetails>& records = FarmAnimalManager::manage->farmAnimalDetails;
        for (std::size_t i = 0; i < records.size() && i < lastSeen.size(); ++i)
            if (const FarmAnimal* live = records[i].liveAnimal()) lastSeen[i] = live->object().position();
    };
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 3));
    ASSERT_TRUE(makeOwnedAnimal(kCow, "Bluebell", 7));
    ASSERT_TRUE(makeOwnedAnimal(kMount, "Barley", 11));
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    for (FarmAnimalDetails& record : farm.farmAnimalDetails) {
        record.animalRelationShip = 40 + static_cast<int>(record.animalName.size());
        if (FarmAnimal* live = record.liveAnimal()) {
            live->updateAnimalDetails(record);
            // They graze where they stand.
            if (live->myAi) live->myAi->minWaitTime = live->myAi->maxWaitTime = 1e6f;
        }
    }
    game.step(30);
    const std::vector<FarmAnimalDetails> before = farm.farmAnimalDetails;

    ASSERT_TRUE(travelFrom(frame, player, "mineEntrance", 1));
    game.stepUnseen(30);
    EXPECT_EQ(liveOwned(), 0) << "no owned animal walks the mine";
    ASSERT_EQ(farm.farmAnimalDetails.size(), before.size()) << "every record is kept below";
    const std::vector<FarmAnimalDetails> left = farm.farmAnimalDetails;
    for (std::size_t i = 0; i < left.size(); ++i)
        EXPECT_LT(flatDistance(left[i].currentPosition, lastSeen[i]), 0.1f)
            << left[i].animalName << " is kept where it was last seen";

    ASSERT_TRUE(travelFrom(frame, player, "mineLift", 0));
    ASSERT_TRUE(game.waitForUnseen([] { return liveOwned() == 3; }, 600)) << "all three come back, " << liveOwned();
    for (const FarmAnimalDetails& was : left) {
        const FarmAnimal* live = farmAnimalNamed(was.animalName);
        ASSERT_TRUE(live) << was.animalName;
        EXPECT_EQ(live->myAi ? live->myAi->animalId : -1, was.animalId) << was.animalName;
        EXPECT_EQ(live->getRelationship(), 40 + static_cast<int>(was.animalName.size())) << was.animalName;
    }
    // Each stands again where it was kept, once it has found its feet on the island's ground.
    ASSERT_TRUE(game.waitForUnseen(
        [] {
            for (const FarmAnimalDetails& record : FarmAnimalManager::manage->farmAnimalDetails)
                if (const FarmAnimal* live = record.liveAnimal(); !live || !live->myAi->agentRunning()) return false;
            return true;
        },
        600));
    game.stepUnseen(20);
    for (const FarmAnimalDetails& was : left)
        EXPECT_LT(flatDistance(farmAnimalNamed(was.animalName)->object().position(), was.currentPosition), 1.0f)
            << was.animalName << " comes back to its spot";
}

// An animal put away with its hidden chunk leaves its slot to whichever animal comes to life next, and
// its record lets go of the slot: the newcomer is not taken for it at night, it comes back itself with
// its chunk, and selling an animal that is put away takes no other animal from the island.
TEST(FarmMineTrip, AnAnimalPutAwayWithItsChunkLeavesItsSlotAndComesBackItself) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    island.game().step(5);
    FarmAnimalManager& farm = *FarmAnimalManager::manage;
    NetworkNavMesh& nav = *NetworkNavMesh::nav;
    const auto record = [&](const char* name) -> FarmAnimalDetails& {
        return farm.farmAnimalDetails[static_cast<std::size_t>(recordNamed(name))];
    };
    const auto putAway = [&](const char* name) {
        FarmAnimal* live = farmAnimalNamed(name);
        ASSERT_TRUE(live && live->myAi) << name;
        nav.UnSpawnAnAnimal(*live->myAi, true); // as its chunk is hidden
        ASSERT_FALSE(record(name).liveAnimal()) << name << " is put away";
    };
    ASSERT_TRUE(makeOwnedAnimal(kHen, "Marigold", 3));
    ASSERT_TRUE(makeOwnedAnimal(kCow, "Bluebell", 7));
    putAway("Marigold");
    const vec3 kept = record("Marigold").currentPosition;

    ASSERT_TRUE(makeOwnedAnimal(kHen, "Clover", 11));
    FarmAnimal* clover = farmAnimalNamed("Clover");
    ASSERT_TRUE(clover->getDetails());
    EXPECT_EQ(clover->getDetails()->animalName, "Clover") << "the newcomer answers to its own record";
    EXPECT_FALSE(record("Marigold").liveAnimal()) << "the hen put away claims no other animal";
    farm.newDayCheck();
    EXPECT_EQ(clover->getAnimalName(), "Clover");
    EXPECT_LT(glm::length(record("Marigold").currentPosition - kept), 0.01f) << "the hen is kept where she was";

    putAway("Bluebell");
    const ivec2 tile = WorldManager::tileOf(kept);
    const int chunkX = tile.x / 10 * 10, chunkY = tile.y / 10 * 10;
    ASSERT_TRUE(record("Marigold").isCurrentlyOnChunk(chunkX, chunkY));
    farm.bringBackChunk(chunkX, chunkY);
    FarmAnimal* marigold = farmAnimalNamed("Marigold");
    ASSERT_TRUE(marigold) << "the hen comes back with her chunk";
    EXPECT_NE(marigold, clover);
    EXPECT_EQ(record("Marigold").liveAnimal(), marigold);

    record("Bluebell").sell();
    EXPECT_EQ(recordNamed("Bluebell"), -1);
    EXPECT_EQ(farmAnimalNamed("Marigold"), marigold) << "selling the cow put away leaves the hen in her slot";
    EXPECT_EQ(farmAnimalNamed("Clover"), clover);
    EXPECT_EQ(record("Marigold").liveAnimal(), marigold);
}

} // namespace
} // namespace fm::test
