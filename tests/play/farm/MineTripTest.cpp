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
#include "support/FaultWatch.h"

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

} // namespace
} // namespace fm::test
