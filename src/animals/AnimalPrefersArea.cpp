// The pull back toward a creature's preferred place, first rule that applies: water, its sleep
// position (unless it is chasing prey), the spot where this life began.
#include "animals/AnimalPrefersArea.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalAILookForFood.h"
#include "animals/AnimalAISleep.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "engine/math/Maths.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Registry.h"
#include "world/grid/WorldManager.h"

#include <glm/geometric.hpp>

namespace fm {
namespace {

bool none(vec3 v) { return glm::dot(v, v) < 1e-10f; }
bool same(vec3 a, vec3 b) { return none(a - b); }

} // namespace

void AnimalPrefersArea::lookUp() {
    if (!myAi) myAi = Ref<AnimalAI>(get<AnimalAI>());
    if (!mySleep) mySleep = Ref<AnimalAI_Sleep>(get<AnimalAI_Sleep>());
    if (!myFood) myFood = Ref<AnimalAILookForFood>(get<AnimalAILookForFood>());
}

void AnimalPrefersArea::startLife() {
    // A creature taken again from the pool keeps to where its new life began, not its first one.
    lookUp();
    spawnedAtPos = object().position();
    closestWater = vec3(0);
}

vec3 AnimalPrefersArea::returnClosestPreferedArea() {
    lookUp();
    const vec3 own = object().position();
    if (prefersWater && glm::distance(own, closestWater) > strayDistance) {
        const WorldManager* world = WorldManager::instance();
        const int radius = 2 * static_cast<int>(strayDistance / 2);
        const vec3 found = world ? world->findClosestWaterTile(own, radius, true, 0) : vec3(0);
        if (!none(found)) closestWater = found;
        return closestWater;
    }
    // A hunter on the trail of its prey is not called home.
    const bool chasing = myAi && myAi->attacks && myAi->attacks->hasTarget();
    if (prefersSleepPos && mySleep && !chasing && glm::distance(own, mySleep->getSleepPos()) >= strayDistance)
        return mySleep->getSleepPos();
    if (prefersSpawnPoint && glm::distance(own, spawnedAtPos) > strayDistance) return spawnedAtPos;
    return own;
}

Routine AnimalPrefersArea::checkForPreferedArea() {
    lookUp();
    if (mySleep && mySleep->tryingToSleep()) co_return;
    if (myFood && myFood->isHungry) co_return;
    const vec3 own = object().position();
    if (same(returnClosestPreferedArea(), own)) co_return;
    const vec3 back = returnClosestPreferedArea();
    // "No water found" is no place to go: the creature keeps the destination it has.
    NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    if (!none(back) && agent && agent->enabled() && agent->object().activeInHierarchy()) agent->setDestination(back);
    co_await seconds(0.1);
}

REGISTER_BEHAVIOUR(AnimalPrefersArea)

} // namespace fm
