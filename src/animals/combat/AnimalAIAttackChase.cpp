// The chase: a fighting creature runs its target down at twice its pace, leaps a ledge after it, and
// hands over to the series of attacks once the target is in reach and straight ahead. Host only.
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/AnimalAltAttack.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Object.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace fm {
namespace {

/// The ground height of a point's tile by rounding; the point's own height off the map.
float groundAt(vec3 p) {
    const int x = math::roundHalfEven(p.x / 2), y = math::roundHalfEven(p.z / 2);
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return p.y;
    return static_cast<float>(world->heightMap(x, y));
}

/// The check interval of the creature's distance check.
constexpr double kCheckTimer = 0.1;

} // namespace

Routine AnimalAI_Attack::lookForClosetPreyAndChase() {
    if (!myAi || !myAi->myAgent) co_return;
    AnimalAI& ai = *myAi;
    NavAgent& agent = *ai.myAgent;
    if (Object* found = returnClosestPrey(1)) setNewCurrentlyAttacking(found);
    for (;;) {
        // The wait step: without a target the chase is over; with one, it waits for the agent.
        if (!hasTarget()) co_return;
        co_await seconds(kCheckTimer);
        if (!ai.agentRunning()) continue;
        if (!hasTarget()) setNewCurrentlyAttacking(returnClosestPrey(1));
        // The passes, one a frame, until a pass sends the chase back to its wait step. The path tests
        // behind reachability are asked once a check interval, not every frame: a running creature's
        // answer hardly changes in a tenth of a second, and six fighters asking every frame cost more
        // than the rest of their fight.
        float sinceAsked = kCheckTimer;
        Object* askedAbout = nullptr;
        bool pathToTarget = true, stillReachable = true;
        while (hasTarget() && ai.agentRunning()) {
            Object& target = *currentlyAttacking;
            sinceAsked += Time::delta();
            if (sinceAsked >= kCheckTimer || askedAbout != &target) {
                pathToTarget = ai.checkIfCanGetToTarget(target);
                stillReachable = canJumpWhileChasing || checkIfCurrentTargetIsStillReachable();
                sinceAsked = 0;
                askedAbout = &target;
            }
            const Damageable* health = target.getInParents<Damageable>();
            if (&target == &object() || !health || health->health.get() < 1) {
                setNewCurrentlyAttacking(nullptr);
            } else if (canJumpWhileChasing && chasingObjectHigherOrLower() && !pathToTarget) {
                co_await chaseAndThenJumpUpOrDown();
                sinceAsked = kCheckTimer;
            } else if (!stillReachable || ai.isInjuredAndNeedsToRunAway()) {
                setNewCurrentlyAttacking(nullptr);
            } else if (protectsSleepingSpot &&
                       glm::distance(target.position(), ai.getSleepPos()) > 5.5f * chaseDistance) {
                setNewCurrentlyAttacking(nullptr);
                if (ai.agentRunning()) agent.setDestination(ai.getSleepPos());
            } else {
                const float h = horizontalDistanceToTarget();
                bool fought = false;
                if (h <= reachOf(jumpTowardsDistance) &&
                    ai.checkIfTargetIsAStraightLineAhead(currentlyAttacking.get())) {
                    co_await faceEnemy();
                    fought = true;
                } else if (!hasAlt.empty() && Random::range(0, 120) == 5) {
                    const int pick = Random::range(0, static_cast<int>(hasAlt.size()));
                    if (hasAlt[pick] && h <= reachOf(hasAlt[pick]->jumpTowardsDistance)) {
                        co_await faceEnemy();
                        fought = true;
                    }
                }
                if (fought) {
                    if (attackOnlyOnAttack && !multipleAttacksOnAttack && Random::range(0.0f, 15.0f) < 3)
                        setNewCurrentlyAttacking(nullptr);
                    if (attackAndThenRun && hasTarget()) {
                        ai.setRunningFrom(currentlyAttacking.get());
                        setNewCurrentlyAttacking(nullptr);
                    }
                } else if (hasTarget()) {
                    agent.speed = ai.getBaseSpeed() * 2;
                    const bool keepPath =
                        !ai.checkIfHasArrivedAtDestination() &&
                        glm::distance(agent.destination(), currentlyAttacking->position()) <= 0.5f * chaseDistance;
                    if (!keepPath) {
                        if (h >= 1.5f * chaseDistance) {
                            setNewCurrentlyAttacking(nullptr);
                        } else if (ai.checkIfShouldContinue()) {
                            const int a = Random::range(-3, 3);
                            const int b = Random::range(-3, 3);
                            agent.setDestination(currentlyAttacking->position() + vec3(a, 0, b));
                        }
                    }
                }
            }
            co_await nextFrame();
        }
    }
}

Routine AnimalAI_Attack::chaseAndThenJumpUpOrDown() {
    if (!myAi || !myAi->myAgent) co_return;
    AnimalAI& ai = *myAi;
    NavAgent& agent = *ai.myAgent;
    agent.isStopped = true;
    agent.updateRotation = false;
    agent.resetPath();
    for (float turned = 0; turned < 0.25f && !ai.isDead() && hasTarget(); turned += Time::delta()) {
        vec3 look = currentlyAttacking->position() - object().position();
        look.y = 0;
        turnToward(look, agent.angularSpeed * Time::delta());
        co_await nextFrame();
    }
    const int step = Random::range(1, 5);
    vec3 landing = object().position() + object().forward() * static_cast<float>(step);
    landing.y = groundAt(landing);
    const int rise = math::roundHalfEven(landing.y - object().position().y);
    if (rise == 2 || rise <= -2) {
        co_await jumpFeel(landing);
        agent.warp(landing);
        co_await seconds(kCheckTimer);
    } else {
        // Too far from the edge to leap: it runs on toward the target, as near as the ground allows,
        // so that the next try is made from the foot of the ledge rather than on the spot for ever.
        agent.isStopped = false;
        agent.updateRotation = true;
        if (hasTarget()) agent.setDestination(currentlyAttacking->position());
        co_await seconds(2 * kCheckTimer);
    }
    agent.speed = ai.getBaseSpeed();
    agent.isStopped = false;
    agent.updateRotation = true;
}

Routine AnimalAI_Attack::jumpFeel(vec3 jumpToPosition) {
    inJump = true;
    Object& me = object();
    // The leap moves the body itself: meanwhile the agent must not pull it back onto the ground it
    // leaves, or the creature would hang at the foot of the ledge for ever.
    NavAgent* agent = myAi ? myAi->myAgent.get() : nullptr;
    const bool agentPlaced = agent && agent->updatePosition;
    if (agent) agent->updatePosition = false;
    const float startHeight = me.position().y;
    const float peak = jumpToPosition.y < startHeight ? startHeight + 2.5f : jumpToPosition.y + 1.5f;
    const float half = startHeight + 0.6f * (peak - startHeight);
    float riseSpeed = 2;
    if (myAnim) myAnim->setBool("Grounded", false);
    if (myAnim) myAnim->setTrigger("Jump");
    // The fixed physics step, as the rise is paced by it.
    constexpr float kStep = 0.02f;
    while (me.position().y < peak) {
        vec3 p = me.position();
        p.y += kStep * riseSpeed;
        if (p.y >= half) {
            const float f = std::clamp(2 * Time::delta(), 0.0f, 1.0f);
            p.x += (jumpToPosition.x - p.x) * f;
            p.z += (jumpToPosition.z - p.z) * f;
        }
        me.setPosition(p);
        riseSpeed += 3 * Time::delta();
        co_await nextFrame();
    }
    while (glm::distance(me.position(), jumpToPosition) > 1) {
        const float f = std::clamp(4 * Time::delta(), 0.0f, 1.0f);
        me.setPosition(me.position() + (jumpToPosition - me.position()) * f);
        co_await nextFrame();
    }
    if (myAnim) myAnim->setBool("Grounded", true);
    if (agent && myAi && myAi->myAgent.get() == agent) agent->updatePosition = agentPlaced;
    inJump = false;
}

void AnimalAI_Attack::turnToward(vec3 look, float degrees) {
    look.y = 0;
    if (glm::length(look) < 1e-5f) return;
    object().setRotation(math::rotateTowards(object().rotation(), math::lookRotation(look), degrees));
}

} // namespace fm
