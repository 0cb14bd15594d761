// The damage rule of everything with health: what a hit deals against defence and bounds, the short
// invulnerability after a hit, the player's own requests about its health, and the floating number,
// which shows the health lost rather than the damage asked for.
#include "../player/PlayerStage.h"
#include "../reshape/ReshapeStage.h"
#include "animals/AnimalAI.h"
#include "animals/combat/DamageNumberPop.h"
#include "animals/combat/Damageable.h"
#include "engine/net/Network.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Scene.h"
#include "engine/ui/Text.h"
#include "multiplayer/session/CharNetworkOptions.h"
#include "support/FaultWatch.h"

#include <gtest/gtest.h>

#include <climits>

namespace fm::test {
namespace {

// Checks what a hit takes from health, from the bare arithmetic up to a melee request that the
// host judges. The first test calls two static functions and needs no stage; the others share a
// fixture that sets up a played scene and can stand a creature beside the player. Time is counted
// in game steps, 60 to the second, so the step counts between hits decide whether a target can be
// hurt again. Each fixture test makes sure the stage is ready before it touches the player.
TEST(CombatRules, DealtDamageFollowsDefenceWithinOneTo250) {
    struct Case {
        int damage;
        float defence;
        int dealt;
    };
    // Damage is divided by defence, rounded with halves going to the even number, then held within
    // 1 to 250: 5 / 2 = 2.5 gives 2, while 7 / 2 = 3.5 gives 4. A defence of 0 gives infinity, or
    // no number at all for 0 / 0, and both must come out as 250.
    const Case cases[] = {{0, 1, 1},    {1, 1, 1},   {1000, 1, 250}, {5, 2, 2},         {7, 2, 4},
                          {10, 0, 250}, {0, 0, 250}, {-40, 1, 1},    {INT_MAX, 1, 250}, {9, 0.5f, 18}};
    for (const Case& c : cases)
        EXPECT_EQ(Damageable::dealtDamage(c.damage, c.defence), c.dealt) << c.damage << " against " << c.defence;
    EXPECT_EQ(Damageable::clampedSum(INT_MAX, INT_MAX, 0, 100), 100) << "no overflow past the top";
    EXPECT_EQ(Damageable::clampedSum(20, INT_MIN, 0, 100), 0);
}

class CombatOnStage : public ::testing::Test {
protected:
    // Declared before the stage, so it is built first and destroyed last, and covers the stage's
    // setup and teardown too.
    FaultWatch faults;
    PlayerStage stage;
    Damageable& health() { return *stage.player().get<Damageable>(); }
    /// A creature-like thing beside the player, with health of its own.
    Damageable& creature(int hp) {
        Object* o = Scene::current().create("Critter");
        // Where the player stands: dry land.
        o->setPosition(stage.player().object().position());
        // This makes it a creature to the damage rule, with the 0.125 s window instead of the 0.45
        // s one.
        o->add<AnimalAI>();
        auto* d = o->add<Damageable>();
        d->maxHealth = 100;
        d->health = hp;
        stage.game().step(1);
        return *d;
    }
    // Scene-wide and signed, so tests compare it with a count taken beforehand rather than with
    // zero.
    static int numbersShown() { return static_cast<int>(Scene::current().findObjectsOfType<DamageNumberPop>().size()); }
};

TEST_F(CombatOnStage, HitsInsideTheWindowAfterAHitAreDropped) {
    ASSERT_TRUE(stage.ready());
    Damageable& critter = creature(100);
    critter.attackAndDoDamage(10, &stage.player().object(), 0);
    EXPECT_EQ(critter.health.get(), 90);
    stage.game().step(6); // 0.1 s
    critter.attackAndDoDamage(10, nullptr, 0);
    EXPECT_EQ(critter.health.get(), 90) << "a creature's window is 0.125 s";
    stage.game().step(2); // 0.133 s
    // Eight steps after the first hit, but only two after the dropped one: this lands only if a
    // dropped hit doesn't start the window afresh.
    critter.attackAndDoDamage(10, nullptr, 0);
    EXPECT_EQ(critter.health.get(), 80);

    // A player (or any object that is not a creature) is shielded for 0.45 s.
    Damageable& me = health();
    me.health = me.maxHealth;
    me.attackAndDoDamage(5, nullptr, 0);
    const int after = me.health.get();
    EXPECT_EQ(after, me.maxHealth - 5);
    stage.game().step(24); // 0.4 s
    me.attackAndDoDamage(5, nullptr, 0);
    EXPECT_EQ(me.health.get(), after);
    // 28 steps in all, 0.467 s after the hit that counted, so just past the 0.45 s.
    stage.game().step(4);
    me.attackAndDoDamage(5, nullptr, 0);
    EXPECT_EQ(me.health.get(), after - 5);
}

// The requests run back to back with no step between them, so none of them may be held up by the
// window after a hit.
TEST_F(CombatOnStage, ThePlayersOwnHealthRequests) {
    ASSERT_TRUE(stage.ready());
    Damageable& me = health();
    me.maxHealth = 100;
    me.CmdChangeHealthTo(20);
    me.CmdChangeHealth(-30);
    EXPECT_EQ(me.health.get(), 0);
    me.CmdChangeHealthTo(500);
    EXPECT_EQ(me.health.get(), 100);
    me.CmdChangeHealth(INT_MAX);
    EXPECT_EQ(me.health.get(), 100) << "a huge gain stops at the top instead of wrapping round";
    me.CmdChangeHealth(INT_MIN);
    EXPECT_EQ(me.health.get(), 0) << "a huge loss stops at 0";
    me.CmdChangeHealthTo(80);
    me.CmdChangeMaxHealth(50);
    EXPECT_EQ(me.health.get(), 80) << "a lower maximum waits for the next write to clamp";
    for (int refused : {0, -5, INT_MIN}) {
        me.CmdChangeMaxHealth(refused);
        EXPECT_EQ(me.maxHealth, 50) << refused << " is no maximum";
    }
    // 80 + 1 is above the new maximum of 50, so even a gain brings health down to 50.
    me.CmdChangeHealth(1);
    EXPECT_EQ(me.health.get(), 50);
}

TEST_F(CombatOnStage, TheNumberShowsTheHealthLost) {
    ASSERT_TRUE(stage.ready());
    Damageable& critter = creature(10);
    const int before = numbersShown();
    // 40 damage against 10 health: only 10 can be lost, and that is the number to show.
    critter.attackAndDoDamage(40, nullptr, 0);
    EXPECT_EQ(critter.health.get(), 0);
    stage.game().step(1);
    const auto pops = Scene::current().findObjectsOfType<DamageNumberPop>();
    ASSERT_EQ(static_cast<int>(pops.size()), before + 1);
    ASSERT_TRUE(pops.back()->damageText);
    EXPECT_EQ(pops.back()->damageText->text, "10") << "health lost, not damage asked";
    // Healing shows nothing; the number removes itself after 3.25 s.
    critter.health = 50;
    critter.changeHealth(20);
    stage.game().step(1);
    EXPECT_EQ(numbersShown(), before + 1);
    // 200 steps are 3.33 s, just over the number's life.
    stage.game().step(200);
    EXPECT_EQ(numbersShown(), before);
}

// The argument is the signed change in health, so losses are negative. The creature starts at 60
// of 100, hurt but alive, which keeps the full-health rule out of the first checks.
TEST_F(CombatOnStage, ABurningOrPoisonedOnePointLossIsNoVisibleHit) {
    ASSERT_TRUE(stage.ready());
    Damageable& critter = creature(60);
    EXPECT_TRUE(critter.checkIfShouldShowDamage(-1));
    critter.poisoned = true;
    EXPECT_FALSE(critter.checkIfShouldShowDamage(-1)) << "a poisoned point is quiet";
    EXPECT_TRUE(critter.checkIfShouldShowDamage(-2)) << "two points at once is a hit";
    critter.poisoned = false;
    critter.health = 100;
    EXPECT_FALSE(critter.checkIfShouldShowDamage(-5)) << "at full health nothing shows";
}

TEST_F(CombatOnStage, TheHostHurtsOnlyWhatAMeleeSwingCouldHaveHit) {
    ASSERT_TRUE(stage.ready());
    CharMovement& me = stage.player();
    const vec3 here = me.object().position();
    // A ball to hit (health, no friendliness, no versus switch) and another player's body beside it.
    Object* ball = Network::spawnNew("Ball", here + vec3(1.5f, 0.5f, 0));
    Object* other = Network::spawnNew("Player", here + vec3(0, 0, 1.5f));
    ASSERT_TRUE(ball && other);
    stage.game().step(5);
    Damageable& toy = *ball->get<Damageable>();
    Damageable& body = *other->get<Damageable>();
    CharNetworkOptions& versus = *other->get<CharNetworkOptions>();
    // The wooden club deals 2, three halves of that with the strongest hunting buff.
    holdItem("woodenClub");
    stage.game().step(3);

    struct Case {
        const char* what;
        Damageable* target;
        float multiplier;
        vec3 offset; // from the attacker, where the target is moved to for the case
        bool friendly, versusOn;
        int dealt;
    };
    // Order matters for the last two: the switch goes on and then off again, so the final 0 shows
    // that turning it off takes effect. The club's 2 times 1e9 is held to 2 * 1.5 = 3, and a
    // negative multiplier deals nothing rather than healing.
    const Case cases[] = {
        {"a ball in reach", &toy, 1, vec3(1.5f, 0.5f, 0), false, false, 2},
        {"a ball across the island", &toy, 1, vec3(40, 0.5f, 0), false, false, 0},
        {"a friendly ball", &toy, 1, vec3(1.5f, 0.5f, 0), true, false, 0},
        {"a huge multiplier is the strongest buff's", &toy, 1e9f, vec3(1.5f, 0.5f, 0), false, false, 3},
        {"a negative multiplier", &toy, -4, vec3(1.5f, 0.5f, 0), false, false, 0},
        {"another player with the switch off", &body, 1, vec3(0, 0, 1.5f), false, false, 0},
        {"another player with the switch on", &body, 1, vec3(0, 0, 1.5f), false, true, 2},
        {"that player, unfriendly, with the switch off", &body, 1, vec3(0, 0, 1.5f), false, false, 0},
    };
    for (const Case& c : cases) {
        SCOPED_TRACE(c.what);
        Damageable& target = *c.target;
        target.object().setPosition(me.object().position() + c.offset);
        // The physics body has to be moved along with the object, or the two would disagree about
        // where the target is.
        if (auto* rb = target.object().get<Rigidbody>()) rb->teleport(target.object().position());
        if (&target == &body) versus.pvpOn = c.versusOn;
        stage.game().step(1);
        target.isFriendly = c.friendly;
        // Refilled for each case, so that maximum less health is exactly what this one request
        // dealt.
        target.health = target.maxHealth;
        // Past the invulnerability after the last case's hit.
        stage.game().step(30);
        // The 30 steps before this are 0.5 s, longer than the 0.45 s window, so an expected 0
        // can't be owed to the previous case's hit.
        me.CmdDealDamage(target.netId(), c.multiplier);
        EXPECT_EQ(target.maxHealth - target.health.get(), c.dealt);
    }
    const int mine = health().health.get();
    me.CmdDealDamage(me.get<Damageable>()->netId(), 1);
    EXPECT_EQ(health().health.get(), mine) << "nobody hits themselves";
}

} // namespace
} // namespace fm::test
