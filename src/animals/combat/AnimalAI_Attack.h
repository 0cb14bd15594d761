#pragma once
// AnimalAI_Attack: the fighting side of a creature that attacks. It picks a target (prey on its prey
// layers, or whoever hit it), counts the players it has set its sights on, runs the target down, jumps
// ledges after it and, once in reach, fights a series of attacks: a clear wind-up facing the target,
// then a lunge with a short-lived bite box or one of the creature's alternative attacks, and a pant
// after a full series. The host decides everything; every peer sees the wind-up, the bite and the
// panting through the calls below.
#include "engine/core/Ref.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/RemoteCall.h"
#include "tools/ItemHitBox.h"

#include <algorithm>
#include <vector>

namespace fm {

class AnimalAI;
class AnimalAltAttack;
class Animator;
class CharMovement;
class Damageable;

class AnimalAI_Attack : public NetworkBehaviour {
public:
    /// A targeted player counts as in danger (its danger music, the residents' fright).
    bool setPlayerInDangerWhenTargeted = false;
    /// Fights back only: chases whoever hit it.
    bool attackOnlyOnAttack = false;
    /// With `attackOnlyOnAttack`: keeps its attacker after every series instead of sometimes letting go.
    bool multipleAttacksOnAttack = false;
    /// Hunts: looks for prey on its prey layers.
    bool lookForPrey = false;
    /// Hunts only while hungry.
    bool huntsWhenHungry = false;
    /// Gives up a target that strays too far from its sleeping place.
    bool protectsSleepingSpot = false;
    /// Strikes and runs: after each series flees from the target.
    bool attackAndThenRun = false;
    /// Jumps up and down ledges after its target.
    bool canJumpWhileChasing = false;
    /// The layers searched for targets; the peaceful masks replace it.
    unsigned myPrey = 0;
    /// Every attack is one of the alternative attacks.
    bool altAttackOnly = false;
    /// The bite's hit box.
    Ref<ItemHitBox> myAttackBox;
    int maxAttacks = 2;
    /// Kept for authoring; a bite deals its hit box's own amount.
    float damageOnAttack = 5;
    float chaseDistance = 15;
    float jumpTowardsDistance = 2;
    float windUpMax = 2;
    float coolDownTime = 1.5f;
    int framesBeforeJump = 12;
    int framesBeforeAttackStarts = 30;
    int totalFramesOfAttackAnimation = 60;
    FIELDS(setPlayerInDangerWhenTargeted, attackOnlyOnAttack, multipleAttacksOnAttack, lookForPrey, huntsWhenHungry,
           protectsSleepingSpot, attackAndThenRun, canJumpWhileChasing, myPrey, altAttackOnly, myAttackBox, maxAttacks,
           damageOnAttack, chaseDistance, jumpTowardsDistance, windUpMax, coolDownTime, framesBeforeJump,
           framesBeforeAttackStarts, totalFramesOfAttackAnimation)

    Ref<AnimalAI> myAi;
    Ref<Animator> myAnim;
    std::vector<Ref<AnimalAltAttack>> hasAlt;
    Ref<Object> currentlyAttacking;
    Ref<Damageable> currentlyAttacking_Damageable;
    Ref<CharMovement> currentlyAttackingChar;
    bool doingAltAttack = false;
    int usingAltNo = 0;
    float windUpTimer = 0;
    bool currentlyPlayingAttack = false;
    bool firstAttackDelay = false;
    bool inJump = false;

    // --- Targets (AnimalAIAttackTargets.cpp)
    bool hasTarget() const { return currentlyAttacking.get() != nullptr; }
    /// Sets, re-checks or drops the target; a refused target is dropped.
    void setNewCurrentlyAttacking(Object* newAttacking);
    void setNewAttackingChar();
    void removeAttackingChar();
    /// The nearest acceptable prey ahead, within `chaseDistance` x `mult`.
    Object* returnClosestPrey(float mult);
    bool canCurrentlyBeTargeted(Object* target) const;
    bool checkIfCurrentTargetIsStillReachable() const;
    /// The target stands a ledge above or below.
    bool chasingObjectHigherOrLower() const;
    bool isInJump() const { return inJump; }
    bool isWindingUp() const { return windUpTimer > 0; }
    bool isAttackPlaying() const { return false; }
    void setAnimator(Animator* animator);
    void setCurrentlyPlayingAttack(bool playing) { currentlyPlayingAttack = playing; }
    void endCurrentlyPlayingAttack() { currentlyPlayingAttack = false; }

    // --- The chase (AnimalAIAttackChase.cpp), host
    Routine lookForClosetPreyAndChase();
    Routine chaseAndThenJumpUpOrDown();
    Routine jumpFeel(vec3 jumpToPosition);

    // --- The series of attacks (AnimalAIAttackSeries.cpp), host
    Routine faceEnemy();
    void checkIfDoingAlt();
    Routine Attack();
    Routine jumpTowards(float waitBefore);
    Routine attackBoxOn();
    /// Every peer: sweat now and every half second while the rest lasts.
    Routine playTiredParts(float timer);
    void playSupriseParticle();
    void playSweatParticles();

    CallToAll<> FM_REMOTE(RpcBasicAttack, &AnimalAI_Attack::onBasicAttack);
    CallToAll<> FM_REMOTE(RpcPlayWindUp, &AnimalAI_Attack::onPlayWindUp);
    CallToAll<> FM_REMOTE(RpcPlayWindUpAlt, &AnimalAI_Attack::onPlayWindUpAlt);
    CallToAll<float> FM_REMOTE(RpcPlayTiredParts, &AnimalAI_Attack::onPlayTiredParts);
    CallToAll<> FM_REMOTE(RpcCancelAttack, &AnimalAI_Attack::onCancelAttack);

    void onStart() override;
    void onEnable() override;
    void onStopNetwork() override;

    /// The one animator trigger name of each call, shared with the clips' authoring.
    static constexpr const char* kBasicAttack = "BasicAttack";
    static constexpr const char* kWindUp = "WindUp";
    static constexpr const char* kWindUpAlt = "WindUpAlt";
    static constexpr const char* kStopAnimation = "StopAnimation";
    static constexpr const char* kTired = "Tired";

    /// The wind-up's timer for the coming plain attack: the long first one, else shorter as the series
    /// runs out (`attacksLeft` counted before this attack).
    static float plainWindUp(float windUpMax, int attacksLeft, bool longFirst);

private:
    void onBasicAttack();
    void onPlayWindUp();
    void onPlayWindUpAlt();
    void onPlayTiredParts(float timer);
    void onCancelAttack();
    void setTrigger(const char* name);
    bool targetIsPlayer() const;
    float horizontalDistanceToTarget() const;
    /// How far off a fighter takes up a lunge or alternative attack of this jump distance.
    static float reachOf(float jumpDistance) { return std::clamp(jumpDistance, 2.0f, 45.0f); }
    /// Turns toward a flat look direction by at most `degrees`.
    void turnToward(vec3 look, float degrees);
};

} // namespace fm
