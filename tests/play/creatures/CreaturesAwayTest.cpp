// The creatures of the other two levels, by real travel: down the lift, the mine's own dwellers come to
// life round the player, none of the island's; by airship, the visiting island's fish, sea-floor
// creatures and bugs live about the landing, and nothing of the island or the mine. A picture of each
// is looked at.
#include "CreatureStage.h"

#include "../levels/LevelStage.h"
#include "animals/AnimalAI.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <fmt/format.h>
#include <gtest/gtest.h>

#include <set>

namespace fm::test {
namespace {

/// The kinds that live below ground, in the mine and its underground forest.
const std::set<int> kBelow = {14, 20, 27, 30, 31, 34, 35};

/// The visiting island's own: fish, sea-floor creatures and bugs.
const std::set<int> kVisiting = {1, 2, 23};

/// Stands the player a few tiles from the nearest creature on land (a bug where there is nothing
/// larger), so that the picture shows it.
void standByOne(PlayerStage& stage, vec3 around) {
    AnimalAI* subject = nullptr;
    float nearest = 1e9f;
    for (bool bugsToo : {false, true})
        for (AnimalAI* a : creaturesNear(around, 40)) {
            const float d = glm::distance(a->object().position(), around);
            if (!subject || !bugsToo)
                if (!a->waterOnly && (!a->flyingAnimal || bugsToo) && (a->animalId != 2 || bugsToo) && d < nearest)
                    nearest = d, subject = a;
        }
    if (!subject) return;
    subject->isSkiddish = false;
    stage.placeOnTile(PlayerStage::landNear(WorldManager::tileOf(subject->object().position()) + ivec2(0, -3)));
}

TEST(CreaturesAway, TheMineAndTheVisitingIslandHaveCreaturesOfTheirOwn) {
    FaultWatch faults;
    CreatureIsland island(true);
    ASSERT_TRUE(island.ready());
    PlayerStage& stage = island.stage;
    Game& game = island.game();
    CharMovement& player = island.player();
    const Frame frame = [&] { game.stepUnseen(); };

    ASSERT_TRUE(travelFrom(frame, player, "mineEntrance", 1));
    // The mine is quiet by its lift: the dwellers live further in.
    const ivec2 lift = WorldManager::tileOf(player.object().position());
    const ivec2 inside = lift.x < WorldManager::mapSize / 2 ? lift + ivec2(45, 0) : lift - ivec2(45, 0);
    ASSERT_TRUE(stage.placeOnTile(PlayerStage::landNear(inside)));
    keepViewOnPlayer(frame);
    const vec3 below = player.object().position();
    ASSERT_TRUE(game.waitForUnseen([&] { return creaturesNear(below, 40).size() >= 2; }, 1800))
        << kindsText(creaturesNear(below, 40));
    for (AnimalAI* a : creaturesNear(below, 40))
        if (a->animalId != 1 && a->animalId != 2) {
            EXPECT_TRUE(kBelow.count(a->animalId)) << a->animalName << " of the island is down the mine";
        }
    standByOne(stage, below);
    game.step(60);
    EXPECT_TRUE(game.screenshot("creatures_in_the_mine")) << kindsText(creaturesNear(below, 40));

    stage.placeOnTile(lift);
    ASSERT_TRUE(travelFrom(frame, player, "mineLift", 0));
    ASSERT_TRUE(travelFrom(frame, player, "airshipMast", 2));
    keepViewOnPlayer(frame);
    const vec3 landed = player.object().position();
    ASSERT_TRUE(game.waitForUnseen([&] { return creaturesNear(landed, 40).size() >= 2; }, 1800))
        << kindsText(creaturesNear(landed, 40));
    for (AnimalAI* a : creaturesNear(landed, 40))
        EXPECT_TRUE(kVisiting.count(a->animalId)) << a->animalName << " is not of the visiting island";
    standByOne(stage, landed);
    game.step(60);
    EXPECT_TRUE(game.screenshot("creatures_on_the_visiting_island")) << kindsText(creaturesNear(landed, 40));
}

} // namespace
} // namespace fm::test
