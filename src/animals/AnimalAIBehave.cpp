// The creature's behaviour loop on the host: each pass, the steps in turn (sleep, flee, eat, keep to a preferred place,
// then wander), with the destination checks and the choice of wander, run-away and spawn-near points that every step
// shares, the speeds and the whistle call.
#include "animals/AnimalAI.h"
#include "animals/AnimalAILookForFood.h"
#include "animals/AnimalAISleep.h"
#include "animals/AnimalPrefersArea.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "world/grid/WorldManager.h"

#include <glm/geometric.hpp>

namespace fm {
namespace {

// Two points count as the same within 0.00001 units (the square of that is 1e-10). The choosers
// below use it to spot the creature's own position, which checkDestination returns as its refusal.
bool same(vec3 a, vec3 b) {
    const vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

// Direction over the ground with length 1. A vector with almost no flat length gives zero, so that
// nothing is divided by a length of zero.
vec3 flatNormalised(vec3 v) {
    v.y = 0;
    const float length = glm::length(v);
    return length < 1e-5f ? vec3(0) : v / length;
}

/// The height of a tile for a point, or nothing off the map (never read there).
bool tileHeight(vec3 point, float& height) {
    // A tile is two units wide and centred on even coordinates: x = 7 gives 3.5 and so tile 4, x =
    // 5 gives 2.5 and so tile 2, as halves go to the even number.
    const int x = math::roundHalfEven(point.x / 2), y = math::roundHalfEven(point.z / 2);
    if (!WorldManager::isPositionOnMap(x, y)) return false;
    height = static_cast<float>(WorldManager::instance()->heightMap(x, y));
    return true;
}

} // namespace

// Runs for as long as the creature's loop does. Each step is awaited, so a long one such as a
// flight or a meal holds up those after it. A step can last many frames, in which the creature may
// be stunned or lose its agent, so checkIfShouldContinue is asked again before each.
Routine AnimalAI::behave() {
    float waitTime = Random::range(minWaitTime, maxWaitTime);
    const float tick = Random::range(0.05f, 0.07f);
    // A new creature sets off at once; an owned animal made again at its kept spot stands there first.
    float stillTimer = standsOnKeptSpot ? 0 : waitTime;
    // Used up here, so that a loop started again later sets off without the pause.
    standsOnKeptSpot = false;
    co_await seconds(tick);
    for (;;) {
        // With the agent off the loop idles instead of ending, and so picks up again once the
        // agent is enabled.
        if (!myAgent || !myAgent->enabled()) {
            co_await seconds(tick);
            continue;
        }
        while (isStunned()) co_await nextFrame();
        if (doesSleep) co_await doesSleep->checkIfNeedsSleep();
        if (isSleeping() || !agentRunning() || !object().activeInHierarchy()) {
            co_await seconds(tick);
            continue;
        }
        if (checkIfShouldContinue() && (isSkiddish || isInjuredAndNeedsToRunAway())) {
            // An injured hunter runs from its own prey while it flees.
            const bool hunter = attacks && attacks->lookForPrey && !isSkiddish;
            const unsigned ownEnemies = myEnemies;
            // returnClosestEnemy reads myEnemies, so for the length of the flight step the prey
            // mask stands in its place; the creature's own mask goes back when the step returns.
            if (hunter) myEnemies = attacks->myPrey;
            co_await checkForEnemiesAndRunIfFound();
            if (hunter) myEnemies = ownEnemies;
        }
        // A hunter that hunts only when hungry needs a food component as well; without one this
        // step is passed over. Below its run-away health it does not hunt at all.
        if (checkIfShouldContinue() && attacks && attacks->lookForPrey && !isInjuredAndNeedsToRunAway() &&
            (!attacks->huntsWhenHungry || (looksForFood && looksForFood->isHungry)))
            co_await attacks->lookForClosetPreyAndChase();
        // This kind does not search for prey by itself: it fights only once it has a target, such
        // as the one damageTaken gives it after a hit.
        if (checkIfShouldContinue() && attacks && !isInjuredAndNeedsToRunAway() && attacks->attackOnlyOnAttack &&
            attacks->hasTarget())
            co_await attacks->lookForClosetPreyAndChase();
        if (checkIfShouldContinue() && looksForFood && looksForFood->isHungry)
            co_await looksForFood->searchForFoodNearby();
        if (checkIfShouldContinue() && prefersArea) co_await prefersArea->checkForPreferedArea();
        if (checkIfShouldContinue() && checkIfHasArrivedAtDestination()) {
            if (stillTimer < waitTime) {
                stillTimer += Time::delta();
            } else if (agentRunning()) {
                // The pause starts afresh only when a real destination was found. If the choice
                // falls on the creature's own spot, the timer stays full and the next pass tries
                // again.
                const vec3 next = getSureRandomPos();
                if (!same(next, object().position())) {
                    myAgent->setDestination(next);
                    stillTimer = 0;
                    waitTime = Random::range(minWaitTime, maxWaitTime);
                }
            }
        } else if (flyingAnimal) {
            // A flier crosses long stretches at six times its speed and drops to its plain speed
            // for the last 4 units.
            const bool far = agentRunning() && myAgent->remainingDistance() > 4;
            myAgent->speed = far ? getBaseSpeed() * 6 : getBaseSpeed();
        }
        co_await seconds(tick);
    }
}

// Arrived means within one unit more than the stopping distance: with a stopping distance of 2,
// 2.8 units left counts (2.8 - 1 <= 2). No path, or one that is not complete, counts as arrived
// too; otherwise a creature that cannot get through would never be given another destination.
bool AnimalAI::checkIfHasArrivedAtDestination() const {
    if (!myAgent) return true;
    const NavAgent& agent = *myAgent;
    if (agent.onMesh() && agent.remainingDistance() - 1 <= agent.stoppingDistance &&
        agent.pathStatus() != NavPathStatus::Partial)
        return true;
    return !agent.hasPath() || agent.pathStatus() != NavPathStatus::Complete;
}

// Moves the point onto the mesh, searching up to 10 units around it. The creature's own position
// is the answer for no: nothing near enough, or a path that leads only part of the way. Callers
// must compare the result with that position. With the agent off or off the mesh, the path is not
// tested.
vec3 AnimalAI::checkDestination(vec3 point) const {
    const vec3 own = object().position();
    if (!myAgent) return own;
    vec3 found;
    if (!Navigation::nearestPoint(point, 10, found, myAgent->areaMask)) return own;
    if (agentRunning() && myAgent->onMesh()) {
        const NavPath path = Navigation::path(myAgent->nextPosition(), found, myAgent->areaMask);
        if (path.status == NavPathStatus::Partial) return own;
    }
    return found;
}

vec3 AnimalAI::checkIfPointIsWalkable(vec3 point) const {
    const vec3 own = myAgent ? myAgent->nextPosition() : object().position();
    // The height at which water-only creatures are tested; for the others tileHeight replaces it
    // with the ground's height.
    float height = -0.6f;
    // Off the map nothing is walkable.
    if (!waterOnly && !tileHeight(point, height)) return own;
    if (waterOnly && !WorldManager::isPositionOnMap(point)) return own;
    const vec3 target(point.x, height, point.z);
    // Milder than checkDestination: a partial path will do, only an invalid one is refused.
    // knockBackMove steps through here, and a refusal, the creature's own position, ends the push.
    if (agentRunning() && myAgent->onMesh() &&
        Navigation::path(myAgent->nextPosition(), target, myAgent->areaMask).status != NavPathStatus::Invalid)
        return target;
    return own;
}

bool AnimalAI::checkIfCanGetToTarget(const Object& target) const {
    vec3 at = target.position();
    if (waterOnly) {
        const WorldManager* world = WorldManager::instance();
        // A water-only creature's target in the water is looked for at swimming height, so that
        // its own height does not put it out of reach of the 3-unit search below.
        if (!world || world->isPositionInWater(at)) at.y = -0.6f;
    }
    vec3 found;
    const unsigned mask = myAgent ? myAgent->areaMask : NavAreas::everything;
    if (!Navigation::nearestPoint(at, 3, found, mask)) return false;
    // No path can be asked for here, so a mesh point near the target is enough.
    if (!agentRunning() || !myAgent->onMesh()) return true;
    return Navigation::path(myAgent->nextPosition(), found, mask).status == NavPathStatus::Complete;
}

bool AnimalAI::checkIfTargetIsAStraightLineAhead(const Object* target) const {
    if (!target || !agentRunning() || !myAgent->onMesh()) return false;
    const vec3 from = myAgent->nextPosition();
    const vec3 d = target->position() - from;
    const float length = glm::length(d);
    const vec3 direction = length < 1e-5f ? vec3(0) : d / length;
    // The path ends 1.5 units short of the target, on the creature's side. Up to three corners
    // pass as straight; a path with none fails.
    const NavPath path = Navigation::path(from, target->position() - 1.5f * direction, myAgent->areaMask);
    const std::size_t corners = path.corners.size();
    return corners >= 1 && corners <= 3;
}

void AnimalAI::cancleCurrentDestination() {
    if (myAgent && myAgent->enabled()) myAgent->resetPath();
}

// Tries up to 49 random points in a square around the creature, and takes the first that
// checkDestination accepts. If all are refused, the last resort is a point that has not been
// checked.
vec3 AnimalAI::getSureRandomPos() const {
    const int range = flyingAnimal ? 45 : 12;
    const vec3 own = object().position();
    for (int i = 0; i < 49; ++i) {
        const int dx = Random::range(-range, range);
        const int dz = Random::range(-range, range);
        const vec3 candidate = checkDestination(own + vec3(dx, 0, dz));
        if (!same(candidate, own)) return candidate;
    }
    const int dx = Random::range(-range, range);
    const int dz = Random::range(-range, range);
    return own + vec3(dx, 0, dz);
}

vec3 AnimalAI::getSureRandomSpawnPos(vec3 start) const {
    const vec3 own = object().position();
    for (int i = 0; i < 49; ++i) {
        const int dx = Random::range(-24, 24);
        const int dz = Random::range(-24, 24);
        const vec3 candidate = checkDestination(start + vec3(dx, 0, dz));
        // A refusal is the creature's own position, not `start`, so that is what the candidate is
        // compared with.
        if (!same(candidate, own)) return candidate;
    }
    const int dx = Random::range(-24, 24);
    const int dz = Random::range(-24, 24);
    return start + vec3(dx, 0, dz);
}

// Each try goes half of runCheckDistance away from the threat, plus a random shift of up to
// another half on each axis. With a distance of 10 and the threat due west, the candidate lies 0
// to 10 units east and up to 5 north or south.
vec3 AnimalAI::getSureRunPos(const Object& threat) const {
    const float r = runCheckDistance;
    const vec3 own = object().position();
    const vec3 threatAt = threat.position();
    for (int i = 0; i < 500; ++i) {
        const vec3 away = flatNormalised(own - vec3(threatAt.x, own.y, threatAt.z));
        const float jx = Random::range(-r / 2, r / 2);
        const float jz = Random::range(-r / 2, r / 2);
        vec3 candidate(own.x + away.x * r / 2 + jx, own.y, own.z + away.z * r / 2 + jz);
        float height;
        // Off the map the candidate keeps the creature's own height, since `height` is not filled
        // in there.
        if (tileHeight(candidate, height)) candidate.y = height;
        const vec3 result = checkDestination(candidate);
        if (!same(result, own)) return result;
    }
    const float a = Random::range(-2.0f, 2.0f), b = Random::range(-2.0f, 2.0f);
    const float c = Random::range(-8.0f, 8.0f), d = Random::range(-8.0f, 8.0f);
    // The gap to the threat is not brought to length 1 here, so the point lies further off the
    // further the threat is: 4 units away with a distance of 10 gives about 40 units, before the
    // random shifts.
    vec3 fallback = own + r * (own - (threatAt + vec3(a, 0, b))) + vec3(c, 0, d);
    fallback.y = own.y;
    return fallback;
}

float AnimalAI::getBaseSpeed() const {
    const vec3 p = object().position();
    return getBaseSpeed(math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2));
}

float AnimalAI::getBaseSpeed(int x, int y) const {
    // Off the map there is no water to read: the plain speed.
    if (!WorldManager::isPositionOnMap(x, y)) return baseSpeed;
    const WorldManager& world = *WorldManager::instance();
    // Only a water tile whose ground lies below 0 changes the speed; shallow water does not.
    if (world.waterMap(x, y) && world.heightMap(x, y) < 0) return baseSpeed * waterSpeedMultiplier;
    return baseSpeed;
}

void AnimalAI::callAnimalToPos(vec3 point) {
    // The routine stopped below does not get to clear the flag itself, so it is cleared here
    // before the new call starts.
    beingCalled = false;
    stopRoutines("callRoutine");
    startRoutine(callRoutine(point), "callRoutine");
}

Routine AnimalAI::callRoutine(vec3 point) {
    co_await nextFrame();
    // Only a creature that keeps hours answers a call, and only awake.
    if (!myAgent || !doesSleep || isSleeping()) co_return;
    beingCalled = true;
    float timer = Random::range(5.0f, 8.0f);
    const float a = Random::range(-1.5f, 1.5f);
    const float b = Random::range(-1.5f, 1.5f);
    if (myAgent->enabled()) myAgent->setDestination(point + vec3(a, 0, b));
    // The call lasts until its timer runs out or a newer call ends it. One that reached the whistler
    // stands there eager, at the call's pace, until it next sets off; then it goes at its own again.
    const auto standing = [this] { return myAgent->remainingDistance() <= myAgent->stoppingDistance; };
    while ((beingCalled && timer > 0) || standing()) {
        // Set again every frame, because other steps of the behaviour loop write the speed too
        // while the call lasts.
        myAgent->speed = getBaseSpeed() * 2;
        co_await nextFrame();
        timer -= Time::delta();
    }
    beingCalled = false;
    myAgent->speed = getBaseSpeed();
}

} // namespace fm
