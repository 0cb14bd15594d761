// A killed creature falls limp: its animator stops, its bones drop under their own weight, joined to
// each other, and once it has left its loot and gone back to the pool it stands up again in the pose it
// was made in, alive-looking and with its bones kinematic, for its next life.
#include "CreatureStage.h"

#include "../reshape/ReshapeStage.h"
#include "animals/AnimalEyes.h"
#include "animals/Ragdoll.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/physics/Rigidbody.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "support/FaultWatch.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

TEST(Ragdoll, AKilledCreatureFallsLimpAndStandsUpAgainInItsNextLife) {
    FaultWatch faults;
    CreatureIsland island(true);
    ASSERT_TRUE(island.ready());
    PlayerStage& stage = island.stage;
    Game& game = island.game();
    // A brushbuck: a long neck and legs to fall about.
    AnimalAI* made = island.spawnByTheDock(40);
    ASSERT_TRUE(made && made->myDamageable);
    AnimalAI& buck = *made;
    Ragdoll* limp = buck.get<Ragdoll>();
    ASSERT_TRUE(limp);
    ASSERT_TRUE(game.waitForUnseen([&] { return buck.agentRunning(); }, 600));
    game.stepUnseen(30);
    ASSERT_GE(limp->allBones.size(), 4u);
    EXPECT_FALSE(limp->ragDollOn);
    EXPECT_TRUE(limp->ragdollRigs.empty()) << "no bodies while it lives";

    // The player stands a few steps off, so that the picture shows the fall.
    buck.isSkiddish = false;
    ASSERT_TRUE(
        stage.placeOnTile(PlayerStage::landNear(WorldManager::tileOf(buck.object().position()) + ivec2(-2, -3))));
    game.step(20);
    AnimalEyes* eyes = buck.get<AnimalEyes>();
    ASSERT_TRUE(eyes);
    // Alive, it blinks: within a few seconds its eyes have both shut and opened.
    bool shut = false, open = false;
    for (int i = 0; i < 600 && !(shut && open); ++i) {
        game.step(1);
        shut |= eyes->shownLook() == AnimalEyes::Look::Closed;
        open |= shut && eyes->shownLook() == AnimalEyes::Look::Open;
    }
    EXPECT_TRUE(shut && open) << "it blinks";
    // Stunned, the eyes go dizzy; killed while stunned, they show death all the same.
    buck.myDamageable->stun();
    game.step(2);
    EXPECT_EQ(eyes->shownLook(), AnimalEyes::Look::Stunned);
    buck.myDamageable->attackAndDoDamage(buck.getHealth() + 5, nullptr, 0);
    game.step(2);
    EXPECT_TRUE(limp->ragDollOn);
    EXPECT_EQ(eyes->shownLook(), AnimalEyes::Look::Dead);
    ASSERT_EQ(limp->ragdollRigs.size(), limp->allBones.size());
    EXPECT_FALSE(limp->myAnim->enabled()) << "the animator lets go";
    for (const Ref<Rigidbody>& rig : limp->ragdollRigs) {
        ASSERT_TRUE(rig);
        EXPECT_TRUE(rig->enabled());
        EXPECT_FALSE(rig->kinematic);
    }
    // Its head drops toward the ground as the body goes limp.
    Object& head = *limp->allBones.back();
    const float standing = head.position().y;
    game.step(40);
    EXPECT_LT(head.position().y, standing - 0.1f) << "the limbs fall";
    EXPECT_TRUE(limp->ragDollOn) << "it stays limp until it goes";
    EXPECT_TRUE(game.screenshot("creature_limp"));

    ASSERT_TRUE(game.waitFor([&] { return !buck.isSpawned(); }, 300));
    AnimalAI* again = island.spawnByTheDock(40, 3);
    ASSERT_EQ(again, &buck) << "the pooled one is reused";
    game.step(2);
    EXPECT_FALSE(limp->ragDollOn);
    EXPECT_TRUE(limp->myAnim->enabled());
    EXPECT_NE(eyes->shownLook(), AnimalEyes::Look::Dead) << "its next life opens its eyes";
    for (const Ref<Rigidbody>& rig : limp->ragdollRigs) EXPECT_FALSE(rig->enabled());
    for (std::size_t i = 1; i < limp->allBones.size(); ++i)
        EXPECT_LT(glm::distance(limp->allBones[i]->localPosition(), limp->allBonesLoc[i]), 1e-3f)
            << limp->allBones[i]->name << " is back in its place";
}

} // namespace
} // namespace fm::test
