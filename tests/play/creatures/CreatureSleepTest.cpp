// A creature's rest by real play: in its sleeping hours a dartlet walks back to the place it came to
// life and lies down there, a faint cloud at its nose with each breath; the player walks up and clubs it, and it wakes
// at once and runs.
#include "CreatureStage.h"

#include "../reshape/ReshapeStage.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimalEyes.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "generation/island/GenerateMap.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "player/CharMovement.h"
#include "presentation/effects/ParticleManager.h"
#include "support/FaultWatch.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <gtest/gtest.h>

#include <glm/geometric.hpp>

namespace fm::test {
namespace {

float flat(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

TEST(CreatureSleep, AtItsHoursACreatureLiesDownWhereItLivesAndAHitWakesIt) {
    FaultWatch faults;
    CreatureIsland island(false);
    ASSERT_TRUE(island.ready());
    PlayerStage& stage = island.stage;
    Game& game = island.game();
    const Frame frame = [&] { game.step(1); };
    RealWorldTimeLight& clock = *RealWorldTimeLight::time;
    clock.currentHour = 9;

    // A dartlet: it keeps a midday nap.
    AnimalAI* made = island.spawnByTheDock(70);
    ASSERT_TRUE(made && made->doesSleep);
    AnimalAI& sleeper = *made;
    AnimalAI_Sleep& sleep = *sleeper.doesSleep;
    const vec3 home = sleep.getSleepPos();
    // Tame enough to let the player walk up to it asleep; the blow leaves it hurt enough to run.
    sleeper.isSkiddish = false;
    sleeper.animalRunAwayAtHealth = static_cast<float>(sleeper.getMaxHealth() - 2);

    // Awake in the morning it wanders off its spot.
    ASSERT_TRUE(game.waitForUnseen(
        [&] { return sleeper.agentRunning() && flat(sleeper.object().position(), home) > 3; }, 2400));
    EXPECT_FALSE(sleeper.isSleeping());

    // Its hours come: it walks home and lies down there.
    clock.currentHour = sleep.sleepFrom;
    ASSERT_TRUE(game.waitForUnseen([&] { return sleeper.isSleeping(); }, 2400))
        << "still " << flat(sleeper.object().position(), home) << " from home";
    game.stepUnseen(90);
    EXPECT_LT(flat(sleeper.object().position(), home), 1.0f);
    Animator* anim = sleeper.myAnimation ? sleeper.myAnimation->myAnim.get() : nullptr;
    ASSERT_TRUE(anim);
    EXPECT_TRUE(anim->getBool("Sleeping"));
    EXPECT_TRUE(sleeper.myAnimation->asleep());
    AnimalEyes* eyes = sleeper.get<AnimalEyes>();
    ASSERT_TRUE(eyes && sleeper.object().findDeep("Eyes"));
    EXPECT_EQ(eyes->shownLook(), AnimalEyes::Look::Closed) << "asleep, its eyes are shut";
    EXPECT_LT(sleeper.object().findDeep("Eyes")->localScale().y, 0.2f);
    const vec3 bed = sleeper.object().position();
    // Each slow breath shows as a faint cloud at its nose.
    bool breathes = false;
    game.waitForUnseen(
        [&] { return breathes = breathes || particlesNear(ParticleManager::manage->breathFog, bed, 1.5f); }, 300);
    EXPECT_TRUE(breathes) << "asleep, it shows no breath";
    game.stepUnseen(300);
    EXPECT_TRUE(sleeper.isSleeping()) << "it sleeps on through its hours";
    EXPECT_LT(flat(sleeper.object().position(), bed), 0.3f);

    // The player walks up and clubs it: awake at once, and off.
    holdItem("woodenClub", 100);
    ASSERT_TRUE(standWestOf(frame, stage.player(), WorldManager::tileOf(sleeper.object().position())));
    ASSERT_TRUE(sleeper.myDamageable);
    const int rested = sleeper.myDamageable->health.get();
    ASSERT_TRUE(swingUntil(
        frame, [&] { return sleeper.myDamageable->health.get() < rested; }, 240))
        << "the club's swing strikes it";
    EXPECT_FALSE(sleeper.isSleeping());
    game.step(2);
    EXPECT_FALSE(anim->getBool("Sleeping"));
    // Woken, the eyes open again over a few frames and then stay open between blinks.
    game.step(12);
    EXPECT_EQ(eyes->shownLook(), AnimalEyes::Look::Open);
    EXPECT_FLOAT_EQ(sleeper.object().findDeep("Eyes")->localScale().y, 1.f);
    EXPECT_TRUE(game.waitForUnseen([&] { return flat(sleeper.object().position(), bed) > 4; }, 600))
        << "it runs from the blow";
}

} // namespace
} // namespace fm::test
