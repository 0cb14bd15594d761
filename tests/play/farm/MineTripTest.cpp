// A mine trip by real travel keeps every owned animal. With a hen, a cow and an ambleback owned by the
// dock, the host rides the lift down: its animals are put away while it is below, their records kept
// with their names and hearts. Back up the lift, each comes back to life as it was.
#include "FarmStage.h"

#include "../creatures/CreatureStage.h"
#include "../levels/LevelStage.h"
#include "animals/AnimalAI.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalManager.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

constexpr int kHen = 10, kCow = 12, kMount = 33;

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
    const Frame frame = [&] { game.stepUnseen(); };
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

    ASSERT_TRUE(travelFrom(frame, player, "mineLift", 0));
    ASSERT_TRUE(game.waitForUnseen([] { return liveOwned() == 3; }, 600)) << "all three come back, " << liveOwned();
    for (const FarmAnimalDetails& was : left) {
        const FarmAnimal* live = farmAnimalNamed(was.animalName);
        ASSERT_TRUE(live) << was.animalName;
        EXPECT_EQ(live->myAi ? live->myAi->animalId : -1, was.animalId) << was.animalName;
        EXPECT_EQ(live->getRelationship(), 40 + static_cast<int>(was.animalName.size())) << was.animalName;
    }
}

} // namespace
} // namespace fm::test
