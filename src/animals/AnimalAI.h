#pragma once
// AnimalAI: the creature component of every wild animal, fish and bug. It lives on every peer, but
// only the host decides what a creature does: it places the creature on the navigation mesh, runs its
// behaviour loop (AnimalAIBehave.cpp: flee, wander, whistle calls), answers hits (AnimalAIHits.cpp)
// and keeps its agent on only while players are near. Clients see the creature through its transform
// and animate it themselves (AnimateAnimalAI).
#include "animals/AnimalVariation.h"
#include "engine/core/Event.h"
#include "engine/math/Vec.h"
#include "engine/navigation/NavAgent.h"
#include "engine/net/NetworkBehaviour.h"

#include <string>

namespace fm {

class AnimateAnimalAI;
class AnimalAI_Attack;
class AnimalAI_Sleep;
class AnimalAILookForFood;
class AnimalPrefersArea;
class SaveAlphaAnimal;
class Damageable;

class AnimalAI : public NetworkBehaviour {
public:
    /// Creature kind: index into the animal manager's table of creature templates.
    int animalId = 0;
    /// The kind's shown name, a translation key of its own.
    std::string animalName = "Animal";
    /// How dangerous the kind is; hunting experience grows with it.
    int dangerValue = 1000;
    Ref<NavAgent> myAgent;
    /// Range of the pause between two wander destinations, seconds.
    float minWaitTime = 1, maxWaitTime = 2;
    /// Flees when its health is at most this.
    float animalRunAwayAtHealth = 100;
    /// Radius of the enemy search and the scale of run-away destinations.
    float runCheckDistance = 10;
    /// Physics layers of whatever this creature runs from.
    unsigned myEnemies = 0;
    /// Flees from enemies on sight and when hit.
    bool isSkiddish = true;
    /// Moves in water only.
    bool waterOnly = false;
    /// Wanders further and travels faster.
    bool flyingAnimal = false;
    /// Speed factor on deep water.
    float waterSpeedMultiplier = 1;
    /// Takes part in the fenced-off save.
    bool saveFencedOffAnimalsEvent = false;
    bool photoRequestable = true;
    Ref<AnimalVariation> hasVariation;
    FIELDS(animalId, animalName, dangerValue, myAgent, minWaitTime, maxWaitTime, animalRunAwayAtHealth,
           runCheckDistance, myEnemies, isSkiddish, waterOnly, flyingAnimal, waterSpeedMultiplier,
           saveFencedOffAnimalsEvent, photoRequestable, hasVariation)

    // --- Looked up on the same object (setUp)
    Ref<Damageable> myDamageable;
    Ref<AnimateAnimalAI> myAnimation;
    Ref<AnimalAI_Sleep> doesSleep;
    Ref<AnimalAILookForFood> looksForFood;
    Ref<AnimalPrefersArea> prefersArea;
    /// Set on an alpha: its days and its health for the number of players.
    Ref<SaveAlphaAnimal> saveAsAlpha;
    /// The fighting component of a creature that attacks; none for the peaceable kinds.
    Ref<AnimalAI_Attack> attacks;

    /// Normal speed, taken from the agent when the creature starts.
    float baseSpeed = 0;
    Ref<Object> currentlyRunningFrom, lastAttackedBy;
    bool rangeExtended = false;
    bool inKnockback = false;
    bool beingCalled = false;
    /// Set when an owned animal is made again at the spot its record kept (back from a trip away, its
    /// chunk shown again, a world loaded): its loop then counts its first pause there before it wanders.
    bool standsOnKeptSpot = false;

    // --- Set-up and lifetime
    void setUp();
    /// Host: places the creature on the mesh again and restarts its loop and distance check (one of each).
    void forceSetUp();

    // --- Queries
    int getVariationNo() const;
    void setVariation(int variation);
    int getRandomVariationNo() const;
    /// The creature code: kind x 10 + variation.
    int creatureCode() const { return animalId * 10 + getVariationNo(); }
    int getHealth() const;
    int getMaxHealth() const;
    bool isDead() const;
    bool isStunned() const;
    /// False while stunned or with the agent off: every step asks before acting.
    bool checkIfShouldContinue() const;
    bool agentRunning() const;
    /// True with a sleep component that is asleep.
    bool isSleeping() const;
    /// Wakes a sleeping creature at once; nothing when awake.
    void wakeUpAnimal();
    void setRunningFrom(Object* from);
    void setBaseSpeed(float speed);
    /// The desired sleep position of a wild creature, kept by its sleep component (the zero vector without one).
    void setSleepPos(vec3 position);
    vec3 getSleepPos() const;

    // --- Behaviour loop and movement (AnimalAIBehave.cpp)
    bool checkIfHasArrivedAtDestination() const;
    vec3 checkDestination(vec3 point) const;
    vec3 checkIfPointIsWalkable(vec3 point) const;
    void cancleCurrentDestination();
    vec3 getSureRandomPos() const;
    vec3 getSureRunPos(const Object& threat) const;
    vec3 getSureRandomSpawnPos(vec3 start) const;
    float getBaseSpeed() const;
    float getBaseSpeed(int x, int y) const;
    /// Host: the creature walks to a called point (the whistle).
    void callAnimalToPos(vec3 point);
    /// A complete path leads to the target (the fighting creature's reach test).
    bool checkIfCanGetToTarget(const Object& target) const;
    /// The path to just short of the target is nearly straight.
    bool checkIfTargetIsAStraightLineAhead(const Object* target) const;

    // --- Fighting (the attack component's side, AnimalAIAttackHooks in combat/)
    /// The attack target, or none.
    Object* currentlyAttacking() const;
    /// Gives the creature a target (a call from its kin) and ends any flight.
    void setCurrentlyAttacking(Object* target);
    /// Strikes and runs, or not.
    void setAttackType(bool attackAndThenRun);
    /// The prey mask of the difficulty; the target is dropped.
    void SetDifficultyLayer(unsigned mask);

    // --- Hits and fleeing (AnimalAIHits.cpp)
    /// Push, wider senses, flee after a hit from `attackedBy`.
    void takeHitAndKnockBack(Object& attackedBy, float knockBackAmount);
    void damageTaken(Object& attacker);
    bool isInKnockBack() const { return inKnockback; }
    void clearRangeExtention();
    Object* returnClosestEnemy(float factor) const;
    bool isInjuredAndNeedsToRunAway() const;
    /// Every peer, when health drops below 1.
    void onDeath();
    /// The flinch and cry of a living creature that was hit, on every peer.
    void takeAHitLocal();
    /// Stops the navigation agent while stunned, and lets it go again.
    void holdStill(bool still);

    void onStartServer() override;
    void onStartClient() override;
    void onStopNetwork() override;
    void onDisable() override;

private:
    Routine setUpNavMeshForAnimal();
    Routine distanceCheck();
    void checkDistanceToPlayerAndReturn();
    void checkOnNavmeshRebuild();
    void startNewDay();
    void returnOnLevelChange();
    /// The kept-creature gathering: an alpha lists itself with its days (or leaves with none left), a
    /// penned creature of a kind kept when fenced off lists its tile.
    void onSaveFencedOffAnimals();
    /// The day-change, level-change and (for kept kinds) gathering subscriptions, one of each.
    void subscribeAll();
    void unsubscribeAll();

    Routine behave();
    Routine checkForEnemiesAndRunIfFound();
    Routine callRoutine(vec3 point);
    Routine knockBackTimer();
    Routine knockBackMove(Ref<Object> hitBy, float distance);
    Routine extendRangeTemp();

    Subscription dayChange_ = 0, levelChange_ = 0, navCheck_ = 0, keptGather_ = 0;
    bool hostStarted_ = false;
};

} // namespace fm
