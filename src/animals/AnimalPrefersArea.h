#pragma once
// AnimalPrefersArea: keeps a creature from straying too far from a place it likes: water, the spot
// where this life began, or its sleep position. The host asks it once per pass of the behaviour loop,
// after the eat step; a creature that has strayed beyond its distance is sent back. Not networked.
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class AnimalAI;
class AnimalAI_Sleep;
class AnimalAILookForFood;

class AnimalPrefersArea : public Behaviour {
public:
    bool prefersWater = false;
    bool prefersSpawnPoint = false;
    bool prefersSleepPos = false;
    /// How far it may wander from the preferred place, world units.
    float strayDistance = 20;
    FIELDS(prefersWater, prefersSpawnPoint, prefersSleepPos, strayDistance)

    /// Where this life began.
    vec3 spawnedAtPos{0};
    /// The last water point found; the zero vector until one is found.
    vec3 closestWater{0};

    /// The preferred-area step of the behaviour loop (host).
    Routine checkForPreferedArea();
    /// Where the creature should go back to, or its own position when it may stay.
    vec3 returnClosestPreferedArea();
    /// Host, at each start of a life: the spawn point is where this life began, and no water is known yet.
    void startLife();

private:
    void lookUp();

    Ref<AnimalAI> myAi;
    Ref<AnimalAI_Sleep> mySleep;
    Ref<AnimalAILookForFood> myFood;
};

} // namespace fm
