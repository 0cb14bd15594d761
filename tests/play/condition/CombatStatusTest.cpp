// Status effects on something with health: a burn's length and points, lighting it again, healing
// over time, and stuns by light with their lock-out.
#include "../player/PlayerStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/scene/Scene.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

namespace fm::test {
namespace {

// Members are destroyed in reverse order, so the fault watch outlives the stage and spans its
// whole life in each test.
class CombatStatus : public ::testing::Test {
protected:
    FaultWatch faults;
    PlayerStage stage;
    // The health is set before the one step that runs here, so the creature has been through a
    // frame by the time a test acts on it. The scene holds the object; callers get only a
    // reference.
    Damageable& critter(int hp) {
        Object* o = Scene::current().create("Critter");
        // Where the player stands: dry land.
        o->setPosition(stage.player().object().position());
        o->add<AnimalAI>();
        auto* d = o->add<Damageable>();
        d->health = hp;
        stage.game().step(1);
        return *d;
    }
    // Sixty steps make a second. The added half rounds to the nearest step, so a float product
    // just under a whole number does not lose one: 5.1 s gives 306.
    void seconds(float s) { stage.game().step(static_cast<int>(s * 60 + 0.5f)); }
};

TEST_F(CombatStatus, ABurnOnDryLandTakes19PointsOver10Seconds) {
    ASSERT_TRUE(stage.ready());
    Damageable& d = critter(100);
    d.setOnFire();
    EXPECT_EQ(d.health.get(), 99) << "one point at once";
    seconds(5);
    const int midway = d.health.get();
    // No step runs between the two readings, so a change could come only from this call. The later
    // check at 11 s shows the burn was not prolonged either: restarted at 5 s, it would still be
    // alight.
    d.setOnFire();
    EXPECT_EQ(d.health.get(), midway) << "lighting it again while it burns changes nothing";
    seconds(6);
    EXPECT_FALSE(d.onFire.get());
    EXPECT_EQ(d.health.get(), 81);
    d.setOnFire();
    EXPECT_EQ(d.health.get(), 80) << "a new burn after it went out starts with a point at once";
}

TEST_F(CombatStatus, AFireproofThingNeverStaysAlight) {
    ASSERT_TRUE(stage.ready());
    Damageable& d = critter(100);
    d.fireImmune = true;
    d.setOnFire();
    EXPECT_FALSE(d.onFire.get());
    seconds(1);
    EXPECT_EQ(d.health.get(), 100);
}

TEST_F(CombatStatus, HealingOverTimeTicksEveryTwoSeconds) {
    ASSERT_TRUE(stage.ready());
    Damageable& d = critter(50);
    // The arguments are seconds and points per tick. Five seconds still pay a third tick at 6 s,
    // so 50 goes to 53, 56 and 59.
    d.startRegenAndSetTimer(5, 3);
    seconds(1.9f);
    EXPECT_EQ(d.health.get(), 50);
    seconds(0.2f);
    EXPECT_EQ(d.health.get(), 53);
    seconds(4.1f);
    EXPECT_EQ(d.health.get(), 59) << "ticks at 2, 4 and 6 s";
    seconds(4);
    EXPECT_EQ(d.health.get(), 59);
    d.startRegenAndSetTimer(0, 3);
    seconds(3);
    EXPECT_EQ(d.health.get(), 59) << "no time, no healing";
    d.startRegenAndSetTimer(10, 5);
    // Had the first timer kept running, its ticks at 2 and 4 s would have added 10 points; only
    // the new one's single point arrives.
    d.startRegenAndSetTimer(2, 1);
    seconds(5);
    EXPECT_EQ(d.health.get(), 60) << "a new timer replaces the running one";
}

TEST_F(CombatStatus, StunsByLightAndTheirLockOut) {
    ASSERT_TRUE(stage.ready());
    Damageable& weak = critter(3);
    // Five points against 3 leave 0, not -2, and the lock-out does not begin.
    weak.stunWithLight(5);
    EXPECT_EQ(weak.health.get(), 0);
    EXPECT_FALSE(weak.stunned.get()) << "a light that kills does not stun";
    EXPECT_TRUE(weak.canBeStunned);

    Damageable& d = critter(100);
    d.stunWithLight(0);
    EXPECT_TRUE(d.stunned.get());
    seconds(5.1f);
    EXPECT_FALSE(d.stunned.get()) << "a stun lasts 5 s";
    seconds(10);
    d.stunWithLight(0);
    EXPECT_FALSE(d.stunned.get()) << "locked out for 35 to 60 s after a light stun";
    d.stun();
    EXPECT_TRUE(d.stunned.get()) << "a plain stun ignores the lock-out";
    d.unStun();
    // This brings the clock to 66.1 s after the first light stun, past the longest lock-out even
    // if that is counted from the stun's end (5 + 60 s).
    seconds(51);
    d.stunWithLight(0);
    EXPECT_TRUE(d.stunned.get());

    // Only creatures are stunned.
    Damageable& player = *stage.player().get<Damageable>();
    player.stun();
    player.stunWithLight(0);
    EXPECT_FALSE(player.stunned.get());
}

} // namespace
} // namespace fm::test
