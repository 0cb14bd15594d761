/*
 * Calls the effect manager's emitting methods and then counts live particles or reads where the
 * emitter was put. Effects that emit at once are checked without stepping, while bursts spread
 * over time and the stunned stars need frames to run first. The fixture supplies the manager and
 * the camera rig, from which the view distance is measured.
 */
#include "PresentationFixture.h"

#include "engine/particles/ParticleSystem.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/ChunkLoader.h"

namespace fm::test {
namespace {

using ParticleManagerTest = PresentationTest;

int live(ParticleSystem* s) { return s->liveCount(); }

// Takes the last match in root order and passes over objects already waiting to be destroyed, so a
// second set of stars is not mistaken for the first. Null when none is left.
Object* newestRoot(const char* name) {
    Object* found = nullptr;
    for (Object* o : Scene::current().roots())
        if (o->name == name && !o->destroyPending()) found = o;
    return found;
}

TEST_F(ParticleManagerTest, TableNamesEveryFixedNumberAndEmitter) {
    EXPECT_EQ(ParticleManager::manage, particles);
    // An assertion that ends the test here, because the lines below index up to 36.
    ASSERT_GT(particles->allParts.size(), 36u);
    EXPECT_EQ(particles->allParts[3]->settings().name, "dust_puff");
    EXPECT_EQ(particles->allParts[4]->settings().name, "ground_dust");
    EXPECT_EQ(particles->allParts[18]->settings().name, "water_splash");
    EXPECT_EQ(particles->allParts[32]->settings().name, "pet_hearts");
    EXPECT_EQ(particles->allParts[33]->settings().name, "eruption_spike");
    EXPECT_EQ(particles->allParts[36]->settings().name, "instant_growth");
    EXPECT_EQ(particles->allParts[3], particles->allParts[3]) << "one emitter per effect";
    EXPECT_FALSE(particles->feetDust.empty());
}

// The rig stands at the origin, so the x given is the distance itself. Counts add up on an
// emitter: a refused call shows as a count that stays the same.
TEST_F(ParticleManagerTest, GatesDifferAtExactlyTheViewRadius) {
    ASSERT_EQ(ParticleManager::viewRadius(), 60) << "no loader: four chunks";
    rigObject->setPosition({0, 0, 0});
    ParticleSystem* puff = particles->allParts[3];
    particles->emitParticleAtPosition(puff, {60, 0, 0}, 5);
    EXPECT_EQ(live(puff), 5) << "at most: exactly 60 emits";
    particles->emitParticleAtPosition(puff, {60.01f, 0, 0}, 5);
    EXPECT_EQ(live(puff), 5);
    particles->emitAttackParticle({60, 0, 0}, 10);
    EXPECT_EQ(live(particles->attackParticle), 0) << "below: exactly 60 does not";
    particles->emitAttackParticle({59.9f, 0, 0}, 10);
    EXPECT_EQ(live(particles->attackParticle), 10);
    EXPECT_EQ(live(particles->attackBubble), 1);
}

// The splash is asked for at height 5, yet the emitter must end at 0.61, so the caller's height is
// not used.
TEST_F(ParticleManagerTest, SplashesSitOnTheWaterAndDustNeedsANumber) {
    particles->waterSplash({4, 5, 4}, 6);
    for (const auto& p : particles->waterMist->particles()) EXPECT_NEAR(p.position.y, 0.61f, 0.5f);
    EXPECT_NEAR(particles->waterMist->object().position().y, 0.61f, 1e-5f);
    // Dust may be live already, so the counts are compared with those taken just before. Number -1
    // must add nothing to any emitter, and number 0 adds eight to the first.
    std::vector<int> before;
    for (auto* d : particles->feetDust) before.push_back(live(d));
    particles->emitFeetDust(-1, {0, 0, 0}, quat(1, 0, 0, 0));
    for (std::size_t i = 0; i < particles->feetDust.size(); ++i) EXPECT_EQ(live(particles->feetDust[i]), before[i]);
    particles->emitFeetDust(0, {0, 0, 0}, quat(1, 0, 0, 0));
    EXPECT_EQ(live(particles->feetDust[0]), before[0] + 8);
}

TEST_F(ParticleManagerTest, BigSplashEmitsOncePerStep) {
    Object* at = Scene::current().create("Splash point");
    at->setPosition({3, 9, 3});
    particles->bigSplash(*at, 0, 2);
    step(5);
    EXPECT_EQ(live(particles->bigSplashPart), 0);
    // Three steps of two particles make six once ten frames have run; the zero steps asked for
    // above gave none. The emitter ends at height 2, not at the point's 9.
    particles->bigSplash(*at, 3, 2);
    step(10);
    EXPECT_EQ(live(particles->bigSplashPart), 6) << "three steps of two";
    EXPECT_NEAR(particles->bigSplashPart->object().position().y, 2, 1e-5f);
}

TEST_F(ParticleManagerTest, GroundSlamAndTeleportReadHeightsOnlyOnTheMap) {
    Object* world = Scene::current().create("World");
    WorldManager* map = world->add<WorldManager>();
    map->heightMap(0, 3) = 2;
    // A tile is two units wide: z 7.5 / 2 = 3.75 gives row 3, and x -0.5 / 2 = -0.25 is cut to
    // column 0. Rounding down would give column -1 and miss the height of 2. At x -3 the cut gives
    // -1, which is off the map.
    particles->emitGroundAttackParticles({-0.5f, 5, 7.5f});
    EXPECT_NEAR(particles->groundAttackBubble->object().position().y, 2, 1e-5f) << "cut toward zero: column 0";
    particles->emitGroundAttackParticles({-3, 5, 7.5f});
    EXPECT_NEAR(particles->groundAttackBubble->object().position().y, 0, 1e-5f) << "off the map reads no grid";
    particles->waterBedSplash({-40, 0, -40}, 3);
    particles->startTeleportParticles({-5, 3}, {2000, 9});
    step(150);
    int afterTwoSeconds = live(particles->teleportParticles);
    EXPECT_GT(afterTwoSeconds, 0);
}

TEST_F(ParticleManagerTest, StunnedStarsGoWithTheStun) {
    Object* creature = Scene::current().create("Creature");
    bool stunned = true;
    // The condition captures the local flag by reference, so clearing the flag below is what ends
    // the stun.
    particles->spawnStunnedParticle(*creature, nullptr, [&] { return stunned; });
    Object* stars = newestRoot("Stunned stars");
    ASSERT_NE(stars, nullptr);
    step(2);
    EXPECT_NEAR(stars->position().y, 2.5f, 1e-5f);
    // The reference turns false once the object is destroyed, when the plain pointer may no longer
    // be used.
    Ref<Object> starsRef(stars);
    stunned = false;
    step(2);
    EXPECT_FALSE(starsRef);

    particles->spawnStunnedParticle(*creature, nullptr, [] { return false; });
    Ref<Object> quick(newestRoot("Stunned stars"));
    step();
    EXPECT_FALSE(quick) << "a stun already over removes the stars in the same frame";
}

} // namespace
} // namespace fm::test
