// The wild creature's night: heading to its sleep position in its own hours, settling there, one
// sleeping breath a check, and waking when its hours end, an enemy comes near or it is hit.
#include "animals/AnimalAISleep.h"

#include "animals/AnimalAI.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/Damageable.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/farm/FarmAnimalHouseFloor.h"
#include "animals/farm/FarmAnimalManager.h"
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
#include <glm/gtc/quaternion.hpp>

namespace fm {
namespace {

bool same(vec3 a, vec3 b) {
    const vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

/// How close to its house a farm animal that finds no way in steps in anyway.
constexpr float kStepInReach = 2.5f;

/// Distance on the ground plane: the sleep position keeps the tile's height, the mesh its own.
float flatDistance(vec3 a, vec3 b) { return glm::length(vec2(a.x - b.x, a.z - b.z)); }

int hourNow() { return RealWorldTimeLight::time ? RealWorldTimeLight::time->currentHour.get() : 12; }
bool underground() { return RealWorldTimeLight::time && RealWorldTimeLight::time->underGround.get(); }

} // namespace

void AnimalAI_Sleep::lookUp() {
    if (!myAi) myAi = Ref<AnimalAI>(get<AnimalAI>());
    if (!hasDamagable) hasDamagable = Ref<Damageable>(get<Damageable>());
    if (!isFarmAnimal) isFarmAnimal = Ref<FarmAnimal>(get<FarmAnimal>());
}

bool AnimalAI_Sleep::isNightTime() {
    const RealWorldTimeLight* clock = RealWorldTimeLight::time;
    if (!clock) return false;
    const int hour = clock->currentHour.get();
    return hour < 7 || hour >= clock->getSunSetTime();
}

bool AnimalAI_Sleep::reachable(vec3 spot) const { return flatDistance(myAi->checkDestination(spot), spot) < 0.3f; }

void AnimalAI_Sleep::setAnimalSleepSpot(FarmAnimalHouseFloor* spot) {
    wakeUpNow();
    mySleepSpot = Ref<FarmAnimalHouseFloor>(spot);
}

void AnimalAI_Sleep::askForHouse() {
    FarmAnimalManager* manager = FarmAnimalManager::manage;
    FarmAnimalDetails* record = isFarmAnimal ? isFarmAnimal->getDetails() : nullptr;
    if (!manager || !record) return;
    mySleepSpot = Ref<FarmAnimalHouseFloor>(manager->findHouseForAnimal(*record, object().position()));
}

void AnimalAI_Sleep::sendAnimalToSleep() {
    lookUp();
    if (!isFarmAnimal || !mySleepSpot || !myAi || !myAi->myAgent) return;
    NavAgent& agent = *myAi->myAgent;
    const vec3 spot = mySleepSpot->sleepPosition();
    if (!agent.enabled() || !agent.warp(spot)) agent.setEnabled(false);
    myAi->object().setPosition(spot);
    if (mySleepSpot->sleepingSpot) myAi->object().setRotation(mySleepSpot->sleepingSpot->rotation());
    isSleeping = true;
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
    if (isFarmAnimal) return isNightTime();
    // Hours that wrap past midnight never match.
    const int hour = hourNow();
    return !underground() && sleepFrom <= hour && hour < sleepTo;
}

bool AnimalAI_Sleep::hoursMatchWhileAsleep(int hour) const { return sleepFrom <= hour && hour <= sleepTo; }

void AnimalAI_Sleep::wakeUpNow() {
    if (!isSleeping.get()) return;
    // A farm animal that lay down off the mesh takes its agent back to walk out.
    if (isFarmAnimal && myAi && myAi->myAgent && !myAi->myAgent->enabled() && myAi->object().activeInHierarchy()) {
        myAi->myAgent->setEnabled(true);
        myAi->myAgent->warp(myAi->object().position());
    }
    if (myAi && myAi->myAgent && myAi->myAgent->enabled()) {
        myAi->myAgent->isStopped = false;
        myAi->myAgent->updateRotation = true;
    }
    isSleeping = false;
}

vec3 AnimalAI_Sleep::toward(vec3 target) const {
    const vec3 found = myAi->checkDestination(target);
    if (!same(found, myAi->object().position())) return found;
    // The mesh gives nothing there: four units toward it, at the ground's height.
    const NavAgent& agent = *myAi->myAgent;
    vec3 direction = target - agent.nextPosition();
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
    if (isFarmAnimal) {
        if (isSleeping.get() || sleepDesiresMet()) co_await farmSleepCheck();
        co_return;
    }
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

Routine AnimalAI_Sleep::farmSleepCheck() {
    NavAgent& agent = *myAi->myAgent;
    if (!isSleeping.get()) {
        const float reach = agent.stoppingDistance + 0.1f;
        if (mySleepSpot && myAi->agentRunning()) {
            const vec3 spot = mySleepSpot->sleepPosition();
            const vec3 way = toward(spot);
            agent.setDestination(way);
            // A doorway the mesh does not carry it through (a player or another animal in the way) is
            // stepped over from close by: settling takes it onto the spot.
            const bool stuck = same(way, myAi->object().position()) || !reachable(spot);
            if (flatDistance(myAi->object().position(), spot) < (stuck ? kStepInReach : reach)) {
                isSleeping = true;
                agent.isStopped = true;
                agent.updateRotation = false;
            }
        } else if (mySleepSpot) {
            // The agent is off (no player near): the animal creeps toward its spot.
            const vec3 spot = mySleepSpot->sleepPosition();
            vec3 step = spot - myAi->object().position();
            step.y = 0;
            const float length = glm::length(step);
            if (length > 1e-5f)
                myAi->object().setPosition(myAi->object().position() + step / length * std::min(1.0f, length));
            co_await seconds(0.5f);
            if (flatDistance(myAi->object().position(), spot) < agent.stoppingDistance + 1.5f) isSleeping = true;
        } else {
            askForHouse();
            const ivec2 tile = WorldManager::tileOf(myAi->object().position());
            const WorldManager* world = WorldManager::instance();
            const bool water =
                world && WorldManager::isPositionOnMap(tile.x, tile.y) && world->waterMap(tile.x, tile.y);
            if (!mySleepSpot && !water && Random::range(0, 15) == 8) {
                if (myAi->agentRunning()) agent.setDestination(myAi->object().position());
                isSleeping = true;
            }
        }
        co_await seconds(0.1f);
        if (!isSleeping.get()) co_return;
    }
    while (isSleeping.get()) {
        co_await sleepFarm();
        co_await seconds(sleepCheck_);
        if (!isSleeping.get()) break;
        co_await nextFrame();
    }
}

Routine AnimalAI_Sleep::sleepFarm() {
    NavAgent& agent = *myAi->myAgent;
    if (mySleepSpot) {
        // Settle into the spot, turning to lie as it faces.
        const Object* spot = mySleepSpot->sleepingSpot.get();
        const quat facing = spot ? spot->rotation() : myAi->object().rotation();
        const vec3 at = mySleepSpot->sleepPosition();
        // A spot the mesh does not reach is lain on with the agent let go.
        if (agent.enabled() && !reachable(at)) agent.setEnabled(false);
        while (isSleeping.get() && mySleepSpot &&
               (glm::angle(myAi->object().rotation() * glm::inverse(facing)) > glm::radians(5.0f) ||
                flatDistance(myAi->object().position(), at) > 0.05f)) {
            const float t = std::min(1.0f, 5 * Time::delta());
            const vec3 now = myAi->object().position() + (at - myAi->object().position()) * t;
            if (agent.enabled() && !agent.warp(now)) agent.setEnabled(false);
            myAi->object().setPosition(now);
            myAi->object().setRotation(
                glm::slerp(myAi->object().rotation(), facing, std::min(1.0f, Time::delta() * 4)));
            co_await nextFrame();
        }
    }
    if (!isSleeping.get()) co_return;
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->sleepingPart) {
        const vec3 head = headSleepPartPos ? headSleepPartPos->position() : object().position() + vec3(0, 0.8f, 0);
        particles->emitParticleAtPosition(particles->sleepingPart, head, 1);
    }
    if (!isNightTime() && Random::range(0, 6) == 3) {
        const FarmAnimalHouseFloor* spot = mySleepSpot.get();
        wakeUpNow();
        // Out of the house for the day.
        if (spot && spot->sleepingSpot && myAi->agentRunning())
            agent.setDestination(myAi->object().position() + spot->sleepingSpot->forward() * 2.5f);
        co_return;
    }
    if (!mySleepSpot) {
        askForHouse();
        if (mySleepSpot) wakeUpNow();
    }
}

REGISTER_BEHAVIOUR(AnimalAI_Sleep)

} // namespace fm
