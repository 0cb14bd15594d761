#pragma once
// AnimalAI_Sleep: a creature's sleep. A wild creature heads to its sleep position in its own hours and
// lies there, breathing slowly, until the hours end, an enemy comes close or a hit wakes it. The host
// decides; the shared flag shows the sleep on every peer (the animator's "Sleeping" and the sleeping
// collider). The check runs as the first step of the creature's behaviour loop, which waits for it.
// A farm animal sleeps at night on the floor of the house it claimed, or now and then where it stands
// when it has none, and walks out of its house when it wakes in the morning.
#include "animals/farm/FarmAnimalHouseFloor.h"
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/SyncVar.h"

namespace fm {

class AnimalAI;
class Damageable;
class FarmAnimal;

class AnimalAI_Sleep : public NetworkBehaviour {
public:
    /// Where the sleeping effect rises.
    Ref<Object> headSleepPartPos;
    /// The wild creature's sleeping hours: from `sleepFrom` up to (not including) `sleepTo`, 0..23.
    int sleepFrom = 0, sleepTo = 0;
    /// Shown only while asleep.
    Ref<Object> sleepingCollider;
    FIELDS(headSleepPartPos, sleepFrom, sleepTo, sleepingCollider)

    SyncVar<bool> isSleeping{this, false, &AnimalAI_Sleep::onSleepChange};

    /// The sleep step of the behaviour loop (host).
    Routine checkIfNeedsSleep();
    /// Whether the creature wants to sleep now.
    bool sleepDesiresMet() const;
    /// Asleep, or wanting to.
    bool tryingToSleep() const { return isSleeping.get() || sleepDesiresMet(); }
    /// Host: the agent is let go and turns the creature again; then the creature is awake.
    void wakeUpNow();
    bool checkIfSleeping() const { return isSleeping.get(); }
    void setDesiredSleepPos(vec3 position) { wildAnimalDesiredSleepPos = position; }
    /// Host: a farm animal's place in its house (null for none); it wakes first.
    void setAnimalSleepSpot(FarmAnimalHouseFloor* spot);
    FarmAnimalHouseFloor* sleepSpot() const { return mySleepSpot.get(); }
    /// Host: a farm animal goes straight to bed in its house (the night's end, a pet that fainted).
    void sendAnimalToSleep();
    /// Night for farm animals: from the sunset hour until 07:00.
    static bool isNightTime();
    vec3 getSleepPos() const { return wildAnimalDesiredSleepPos; }

    void onStartServer() override;
    void onStartClient() override;

private:
    void lookUp();
    void onSleepChange(const bool& old, const bool& now);
    /// The destination toward the sleep position: on the mesh, else four units toward it.
    vec3 towardSleepPos() const { return toward(wildAnimalDesiredSleepPos); }
    vec3 toward(vec3 target) const;
    Routine farmSleepCheck();
    Routine sleepFarm();
    /// Host: the farm animal's spot from the manager, when it has none.
    void askForHouse();
    /// The agent can walk to within a step of the spot.
    bool reachable(vec3 spot) const;
    bool hoursMatchWhileAsleep(int hour) const;
    Routine sleepWild();

    Ref<AnimalAI> myAi;
    Ref<Damageable> hasDamagable;
    Ref<FarmAnimal> isFarmAnimal;
    Ref<FarmAnimalHouseFloor> mySleepSpot;
    vec3 wildAnimalDesiredSleepPos{0};
    float sleepCheck_ = 1;
};

} // namespace fm
