#pragma once
// AnimalAI_Sleep: a creature's sleep. A wild creature heads to its sleep position in its own hours and
// lies there, breathing slowly, until the hours end, an enemy comes close or a hit wakes it. The host
// decides; the shared flag shows the sleep on every peer (the animator's "Sleeping" and the sleeping
// collider). The check runs as the first step of the creature's behaviour loop, which waits for it.
// Farm animals, pets and ridden animals sleep by rules of their own, once those components exist.
#include "engine/math/Vec.h"
#include "engine/net/NetworkBehaviour.h"
#include "engine/net/SyncVar.h"

namespace fm {

class AnimalAI;
class Damageable;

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
    vec3 getSleepPos() const { return wildAnimalDesiredSleepPos; }

    void onStartServer() override;
    void onStartClient() override;

private:
    void lookUp();
    void onSleepChange(const bool& old, const bool& now);
    /// The destination toward the sleep position: on the mesh, else four units toward it.
    vec3 towardSleepPos() const;
    bool hoursMatchWhileAsleep(int hour) const;
    Routine sleepWild();

    Ref<AnimalAI> myAi;
    Ref<Damageable> hasDamagable;
    vec3 wildAnimalDesiredSleepPos{0};
    float sleepCheck_ = 1;
};

} // namespace fm
