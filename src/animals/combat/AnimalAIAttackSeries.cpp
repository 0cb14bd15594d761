// A series of attacks: for each one the creature stands, turns to its target through a wind-up that
// every peer sees (the surprise mark and the wind-up pose), then lunges with its bite box open for a
// moment or uses one of its alternative attacks; after a full series it rests and pants. The host
// runs the series; a stunned creature counts as one whose agent is off, so its wind-up breaks off.
#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/AnimalAltAttack.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/scene/Object.h"
#include "tools/ItemHitBox.h"

#include <algorithm>
#include <glm/geometric.hpp>

namespace fm {
namespace {

bool same(vec3 a, vec3 b) {
    const vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

vec3 directionTo(vec3 from, vec3 to) {
    const vec3 d = to - from;
    const float length = glm::length(d);
    return length < 1e-5f ? vec3(0) : d / length;
}

/// The agent can act for an attack: on, in the scene, and not held by a stun.
bool agentActive(const AnimalAI& ai) { return ai.agentRunning() && !ai.isStunned(); }

double frames(int count) { return count / 60.0; }

} // namespace

float AnimalAI_Attack::plainWindUp(float windUpMax, int attacksLeft, bool longFirst) {
    if (longFirst) return 1.25f * windUpMax;
    const float timer = windUpMax - windUpMax / (2.0f * static_cast<float>(std::max(attacksLeft, 1)));
    return std::clamp(timer, 0.15f, 15.0f);
}

Routine AnimalAI_Attack::faceEnemy() {
    if (!myAi || !myAi->myAgent) co_return;
    AnimalAI& ai = *myAi;
    NavAgent& agent = *ai.myAgent;
    int attacksLeft = Random::range(1, maxAttacks + 1);
    vec3 look(0);
    agent.speed = ai.getBaseSpeed();
    agent.isStopped = true;
    agent.updateRotation = false;
    agent.resetPath();
    bool going = hasTarget() && canCurrentlyBeTargeted(currentlyAttacking.get()), opening = true;
    while (going) {
        const vec3 own = agent.nextPosition();
        if (!ai.checkIfShouldContinue() || !hasTarget() || !agentActive(ai) || attacksLeft < 1 ||
            glm::distance(object().position(), currentlyAttacking->position()) >= chaseDistance ||
            same(ai.checkIfPointIsWalkable(currentlyAttacking->position()), own))
            break;
        checkIfDoingAlt();
        // The chase may stop for an attack of longer reach (a call for help) that then is not chosen: a
        // series never opens with a plain lunge at a quarry beyond its reach, where it can only fall
        // short. The chase closes in the rest of the way first.
        if (opening && !doingAltAttack && horizontalDistanceToTarget() > reachOf(jumpTowardsDistance)) break;
        opening = false;
        look = directionTo(object().position(), currentlyAttacking->position());

        // The wind-up: its length, then the call that shows it on every peer.
        const AnimalAltAttack* alt =
            doingAltAttack && usingAltNo < static_cast<int>(hasAlt.size()) ? hasAlt[usingAltNo].get() : nullptr;
        windUpTimer = windUpMax;
        if (alt && alt->callForHelp) {
            windUpTimer = 0;
            --attacksLeft;
        } else if (alt && alt->AOEAttack) {
            windUpTimer = alt->AOEWindUpTime;
            --attacksLeft;
        } else {
            windUpTimer = plainWindUp(windUpMax, attacksLeft, firstAttackDelay);
            firstAttackDelay = false;
            --attacksLeft;
        }
        if (alt && alt->chargAttack) {
            RpcPlayWindUpAlt();
            windUpTimer = 1.6f;
        } else if (alt && alt->AOEAttack) {
            RpcPlayWindUpAlt();
        } else {
            RpcPlayWindUp();
        }
        const bool steadyTimer = alt && (alt->chargAttack || alt->AOEAttack);
        while (agentActive(ai) && windUpTimer > 0) {
            if (hasTarget()) look = directionTo(object().position(), currentlyAttacking->position());
            const float t = Time::delta();
            float turn = agent.angularSpeed;
            if (turn <= 100) turn *= 2;
            const vec3 flat(look.x, 0, look.z);
            turnToward(flat, turn * t);
            const bool facing =
                glm::length(flat) < 1e-5f || math::angle(object().rotation(), math::lookRotation(flat)) <= 5.0f;
            if (steadyTimer)
                windUpTimer -= t;
            else if (ai.inKnockback)
                windUpTimer -= 0.25f * t;
            else
                windUpTimer -= facing ? 1.5f * t : t;
            co_await nextFrame();
        }

        if (ai.checkIfShouldContinue() && hasTarget() && agentActive(ai)) {
            if (doingAltAttack && usingAltNo < static_cast<int>(hasAlt.size()) && hasAlt[usingAltNo])
                co_await hasAlt[usingAltNo]->Attack(currentlyAttacking);
            else
                co_await Attack();
        } else if (!ai.isDead()) {
            RpcCancelAttack();
        }
        windUpTimer = 0;

        if (ai.checkIfTargetIsAStraightLineAhead(currentlyAttacking.get()) ||
            !canCurrentlyBeTargeted(currentlyAttacking.get())) {
            if (ai.isInjuredAndNeedsToRunAway()) setNewCurrentlyAttacking(nullptr);
            co_await nextFrame();
            if (hasTarget() && horizontalDistanceToTarget() > 3 * jumpTowardsDistance) break;
            look = vec3(0);
            continue;
        }
        break;
    }

    // The end of the series: the agent walks again; a used-up series ends in a rest.
    if (agentActive(ai)) {
        agent.isStopped = false;
        agent.warp(agent.nextPosition());
        agent.updateRotation = true;
    }
    if (attacksLeft > 0) co_return;
    float rest = coolDownTime;
    firstAttackDelay = true;
    RpcPlayTiredParts(coolDownTime);
    while (ai.agentRunning() && rest > 0 && hasTarget()) {
        rest -= Time::delta();
        co_await nextFrame();
    }
}

void AnimalAI_Attack::checkIfDoingAlt() {
    doingAltAttack = false;
    if (hasAlt.empty()) return;
    const int count = static_cast<int>(hasAlt.size());
    const auto inRange = [](const AnimalAltAttack& alt, float h) { return h <= reachOf(alt.jumpTowardsDistance); };
    bool chosen = false;
    if (hasAlt[0] && hasAlt[0]->callForHelp) {
        doingAltAttack = hasAlt[0]->checkIfNeedToCallForHelp();
        usingAltNo = 0;
        chosen = doingAltAttack;
    }
    const float h = horizontalDistanceToTarget();
    for (int i = 0; i < count && !chosen; ++i) {
        const int draw = Random::range(0, 3);
        const AnimalAltAttack* alt = hasAlt[i].get();
        if (draw == 2 && alt && inRange(*alt, h) && !alt->callForHelp) {
            doingAltAttack = true;
            usingAltNo = i;
            chosen = true;
        }
    }
    if (!chosen && h > jumpTowardsDistance + 1.5f) {
        const int pick = Random::range(0, count);
        const AnimalAltAttack* alt = hasAlt[pick].get();
        if (alt && !alt->callForHelp && inRange(*alt, h)) {
            doingAltAttack = true;
            usingAltNo = pick;
        }
    }
    if (altAttackOnly) {
        doingAltAttack = true;
        usingAltNo = Random::range(0, count);
    }
}

Routine AnimalAI_Attack::Attack() {
    RpcBasicAttack();
    if (!hasTarget() || !myAi) co_return;
    startRoutine(jumpTowards(static_cast<float>(frames(framesBeforeJump))), "jumpTowards");
    co_await seconds(frames(framesBeforeAttackStarts));
    if (agentActive(*myAi)) startRoutine(attackBoxOn(), "attackBoxOn");
    if (!agentActive(*myAi) || !hasTarget()) co_return;
    co_await seconds(frames(totalFramesOfAttackAnimation - framesBeforeAttackStarts));
}

Routine AnimalAI_Attack::attackBoxOn() {
    if (!myAttackBox) co_return;
    myAttackBox->startAttack();
    for (int frame = 0; frame < 5; ++frame) co_await nextFrame();
    if (myAttackBox) myAttackBox->endAttack();
}

Routine AnimalAI_Attack::jumpTowards(float waitBefore) {
    if (!myAi || !myAi->myAgent || myAi->getBaseSpeed() <= 0.25f) co_return;
    AnimalAI& ai = *myAi;
    NavAgent& agent = *ai.myAgent;
    // The lunge is timed to the bite's clip: the creature crouches, then springs.
    co_await seconds(waitBefore);
    if (!agentActive(ai)) co_return;
    float length = jumpTowardsDistance;
    if (hasTarget()) {
        const float d = glm::distance(agent.nextPosition(), currentlyAttacking->position());
        length = std::min(jumpTowardsDistance, d + 0.5f);
        if (!targetIsPlayer()) length -= agent.stoppingDistance;
    }
    const quat facing = object().rotation();
    const vec3 start = agent.nextPosition();
    const float speed = ai.getBaseSpeed() * 15;
    vec3 next = ai.checkIfPointIsWalkable(agent.nextPosition() + object().forward() * speed * Time::delta());
    while (glm::distance(start, agent.nextPosition()) < length) {
        if (!agentActive(ai)) co_return;
        if (ai.inKnockback) length -= 0.08f;
        agent.updateRotation = false;
        agent.warp(next);
        object().setRotation(facing);
        agent.resetPath();
        next = ai.checkIfPointIsWalkable(agent.nextPosition() + object().forward() * speed * Time::delta());
        if (same(next, agent.nextPosition())) co_return;
        co_await nextFrame();
    }
}

Routine AnimalAI_Attack::playTiredParts(float timer) {
    playSweatParticles();
    float clock = 0;
    // Only the host runs the agent, so elsewhere "may act" means only "not stunned".
    const auto mayAct = [this] { return myAi && (isServer() ? myAi->checkIfShouldContinue() : !myAi->isStunned()); };
    while (mayAct() && timer > 0 && !myAi->isDead()) {
        const float t = Time::delta();
        timer -= t;
        clock += t;
        if (clock > 0.5f && timer > 0.5f) {
            playSweatParticles();
            clock = 0;
        }
        co_await nextFrame();
    }
}

} // namespace fm
