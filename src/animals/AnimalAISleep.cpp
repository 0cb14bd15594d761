// The wild creature's night: heading to its sleep position in its own hours, settling there, one
// sleeping breath a check, and waking when its hours end, an enemy comes near or it is hit.
#include "animals/AnimalAISleep.h"

#include "animals/AnimalAI.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Registry.h"
#include "presentation/effects/ParticleManager.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

#include <glm/geometric.hpp>

namespace fm {
namespace {

bool same(vec3 a, vec3 b) {
    const vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

/// Distance on the ground plane: the sleep position keeps the tile's height, the mesh its own.
float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

int hourNow() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 12; }
bool underground() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround.get(); }

} // namespace

void AnimalAI_Sleep::lookUp() {
    if (!myAi) myAi = Ref<AnimalAI>(get<AnimalAI>());
    if (!hasDamagable) hasDamagable = Ref<Damageable>(get<Damageable>());
}

void AnimalAI_Sleep::onStartServer() {
    lookUp();
    sleepCheck_ = Random::range(0.85f, 1.25f);
    isSleeping = false;
}

void AnimalAI_Sleep::onStartClient() {
    lookUp();
    onSleepChange(isSleeping.get(), isSleeping.get());
}

void AnimalAI_Sleep::onSleepChange(const bool&, const bool& now) {
    lookUp();
    if (myAi && myAi->myAnimation) myAi->myAnimation->setSleeping(now);
    if (sleepingCollider) sleepingCollider->setActive(now);
}

bool AnimalAI_Sleep::sleepDesiresMet() const {
    // Hours that wrap past midnight never match.
    const int hour = hourNow();
    return !underground() && sleepFrom <= hour && hour < sleepTo;
}

bool AnimalAI_Sleep::hoursMatchWhileAsleep(int hour) const { return sleepFrom <= hour && hour <= sleepTo; }

void AnimalAI_Sleep::wakeUpNow() {
    if (!isSleeping.get()) return;
    if (myAi && myAi->myAgent && myAi->myAgent->enabled()) {
        myAi->myAgent->isStopped = false;
        myAi->myAgent->updateRotation = true;
    }
    isSleeping = false;
}

vec3 AnimalAI_Sleep::towardSleepPos() const {
    const vec3 found = myAi->checkDestination(wildAnimalDesiredSleepPos);
    if (!same(found, myAi->object().position())) return found;
    // The mesh gives nothing there: four units toward it, at the ground's height.
    const NavAgent& agent = *myAi->myAgent;
    vec3 direction = wildAnimalDesiredSleepPos - agent.nextPosition();
    direction.y = 0;
    const float length = glm::length(direction);
    direction = length < 1e-5f ? vec3(0) : direction / length;
    vec3 step = agent.nextPosition() + direction * 4.0f;
    const int x = math::truncate(step.x) / 2, y = math::truncate(step.z) / 2;
    if (WorldManager::isPositionOnMap(x, y)) step.y = static_cast<float>(WorldManager::instance()->heightMap(x, y));
    return step;
}

Routine AnimalAI_Sleep::checkIfNeedsSleep() {
    lookUp();
    if (!myAi || !myAi->myAgent) co_return;
    NavAgent& agent = *myAi->myAgent;
    if (!isSleeping.get() && sleepDesiresMet() && myAi->agentRunning()) {
        agent.setDestination(towardSleepPos());
        const float reach = agent.stoppingDistance + 0.1f;
        if (flatDistance(myAi->object().position(), wildAnimalDesiredSleepPos) < reach) {
            isSleeping = true;
            agent.isStopped = true;
            agent.updateRotation = false;
        }
    }
    if (!isSleeping.get()) co_return;
    co_await nextFrame();
    while (isSleeping.get()) {
        co_await sleepWild();
        co_await seconds(sleepCheck_);
        if (!isSleeping.get()) break;
        co_await nextFrame();
    }
}

Routine AnimalAI_Sleep::sleepWild() {
    NavAgent& agent = *myAi->myAgent;
    // Settle onto the sleep position; a warp the mesh refuses ends the settling where the creature lies.
    while (isSleeping.get() && agent.enabled() &&
           flatDistance(agent.nextPosition(), wildAnimalDesiredSleepPos) > 0.5f) {
        const vec3 at = agent.nextPosition();
        agent.warp(at + (wildAnimalDesiredSleepPos - at) * std::min(1.0f, 2 * Time::delta()));
        if (same(agent.nextPosition(), at)) break;
        co_await nextFrame();
    }
    if (!isSleeping.get()) co_return;
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->sleepingPart) {
        const vec3 head = headSleepPartPos ? headSleepPartPos->position() : object().position() + vec3(0, 0.8f, 0);
        particles->emitParticleAtPosition(particles->sleepingPart, head, 1);
    }
    if (underground()) {
        wakeUpNow();
        co_return;
    }
    if (hoursMatchWhileAsleep(hourNow())) {
        if (myAi->isSkiddish) {
            if (Object* enemy = myAi->returnClosestEnemy(0.25f)) {
                myAi->setRunningFrom(enemy);
                wakeUpNow();
            }
        }
        // A hunter wakes to prey close by; its hunt follows in the same pass.
        if (isSleeping.get() && myAi->attacks && myAi->attacks->returnClosestPrey(0.45f)) wakeUpNow();
    } else if (Random::range(0, 6) == 3) {
        wakeUpNow();
    }
}

REGISTER_BEHAVIOUR(AnimalAI_Sleep)

} // namespace fm
