// How a creature answers harm and danger: a push away from what hit it, wider senses for a while
// after a hit from afar, running from the nearest enemy, and what every peer shows of a hit and a death.
#include "animals/AnimalAI.h"
#include "animals/AnimateAnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/Damageable.h"
#include "animals/farm/FarmAnimal.h"
#include "animals/pets/AnimalAI_Pet.h"
#include "engine/core/Time.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"

#include <glm/geometric.hpp>

#include <algorithm>

namespace fm {
namespace {

/// Units a second a blow pushes a creature; the seconds after a blow in which no other blow pushes
/// it; and how near the push's distance counts as there.
constexpr float kKnockBackSpeed = 25, kKnockBackWindow = 0.75f, kCloseEnough = 0.01f;

Object& rootOf(Object& o) {
    Object* at = &o;
    while (at->parent()) at = at->parent();
    return *at;
}

} // namespace

void AnimalAI::takeHitAndKnockBack(Object& attackedBy, float knockBackAmount) {
    if (!agentRunning()) return;
    if (!inKnockback && getBaseSpeed() > 0.25f) {
        startRoutine(knockBackTimer(), "knockBackTimer");
        startRoutine(knockBackMove(Ref<Object>(&attackedBy), knockBackAmount), "knockBackMove");
    }
    damageTaken(attackedBy);
}

void AnimalAI::damageTaken(Object& attacker) {
    lastAttackedBy = Ref<Object>(&attacker);
    wakeUpAnimal();
    // A creature never turns on its own kind, nor sees further for it.
    if (const AnimalAI* other = attacker.getInParents<AnimalAI>(); other && other->animalId == animalId) return;
    Object& root = rootOf(attacker);
    if (!attacks) {
        if (isSkiddish) {
            currentlyRunningFrom = Ref<Object>(&root);
            if (agentRunning()) myAgent->setDestination(getSureRunPos(root));
        }
    } else if (attacks->attackOnlyOnAttack) {
        // A fighter back turns on whoever hit it, and now and then on a new attacker mid-fight.
        if (!attacks->hasTarget() || Random::range(0, 10) == 5) attacks->setNewCurrentlyAttacking(&root);
        currentlyRunningFrom = {};
    } else if (attacks->lookForPrey) {
        if (!attacks->hasTarget()) {
            attacks->setNewCurrentlyAttacking(&root);
        } else if (Random::range(0, 2) == 1 &&
                   glm::distance(object().position(), root.position()) <=
                       glm::distance(object().position(), attacks->currentlyAttacking->position())) {
            attacks->setNewCurrentlyAttacking(&root);
        }
    }
    if (!rangeExtended && glm::distance(object().position(), attacker.position()) >= runCheckDistance - 2) {
        rangeExtended = true;
        startRoutine(extendRangeTemp(), "extendRangeTemp");
    }
}

Routine AnimalAI::extendRangeTemp() {
    rangeExtended = true;
    runCheckDistance *= 3;
    if (attacks) attacks->chaseDistance *= 3;
    co_await seconds(5);
    runCheckDistance /= 3;
    if (attacks) attacks->chaseDistance /= 3;
    rangeExtended = false;
}

void AnimalAI::clearRangeExtention() {
    if (!rangeExtended) return;
    stopRoutines("extendRangeTemp");
    runCheckDistance /= 3;
    if (attacks) attacks->chaseDistance /= 3;
    rangeExtended = false;
}

Routine AnimalAI::knockBackTimer() {
    inKnockback = true;
    for (float elapsed = 0; elapsed < kKnockBackWindow; elapsed += Time::delta()) co_await nextFrame();
    inKnockback = false;
}

Routine AnimalAI::knockBackMove(Ref<Object> hitBy, float distance) {
    if (!hitBy || !myAgent) co_return;
    // A creature set for its attack stands its ground: it is pushed only a little.
    if (attacks && attacks->isWindingUp()) distance /= 3.5f;
    NavAgent& agent = *myAgent;
    const vec3 start = agent.nextPosition();
    vec3 push = object().position() - hitBy->position();
    const float length = glm::length(push);
    push = length < 1e-5f ? vec3(0) : push / length;
    push.y = 0;
    // The push runs at kKnockBackSpeed; its last step takes only what is left of the distance, so a
    // blow carries a creature as far at any frame rate. A push that the ground ahead holds back (a
    // slope, the mesh's edge) ends with the knock-back's window rather than creeping on for ever.
    const auto stepFrom = [&](vec3 at, float left) {
        return checkIfPointIsWalkable(at + push * std::min(kKnockBackSpeed * Time::delta(), std::max(left, 0.0f)));
    };
    vec3 next = stepFrom(agent.nextPosition(), distance);
    float travelled = 0;
    for (float elapsed = 0; distance - travelled > kCloseEnough && elapsed < kKnockBackWindow;
         elapsed += Time::delta()) {
        agent.warp(next);
        if (agent.enabled() && agent.onMesh()) agent.resetPath();
        travelled = glm::distance(start, agent.nextPosition());
        next = stepFrom(agent.nextPosition(), distance - travelled);
        const vec3 d = next - agent.nextPosition();
        if (glm::dot(d, d) < 1e-10f) co_return;
        co_await nextFrame();
    }
}

Object* AnimalAI::returnClosestEnemy(float factor) const {
    if (!myEnemies) return nullptr;
    const vec3 own = object().position();
    const vec3 centre = own + object().forward() * runCheckDistance * 0.25f;
    Object* best = nullptr;
    float bestDistance = 2000;
    for (Collider* c : Physics::overlapSphere(centre, runCheckDistance * factor, myEnemies)) {
        if (!c) continue;
        const vec3 at = c->object().position();
        if (waterOnly && at.y >= 0) continue;
        const float d = glm::distance(own, at);
        if (d < bestDistance) {
            bestDistance = d;
            best = &c->object();
        }
    }
    return best ? &rootOf(*best) : nullptr;
}

bool AnimalAI::isInjuredAndNeedsToRunAway() const {
    return myDamageable && static_cast<float>(myDamageable->health.get()) <= animalRunAwayAtHealth;
}

Routine AnimalAI::checkForEnemiesAndRunIfFound() {
    const auto run = [this] {
        if (!currentlyRunningFrom || !myAgent) return;
        myAgent->speed = getBaseSpeed() * (flyingAnimal ? 6.0f : 2.0f);
        myAgent->setDestination(getSureRunPos(*currentlyRunningFrom));
    };
    const auto sighted = [&](Object* enemy) {
        if (currentlyRunningFrom.get() != enemy) {
            currentlyRunningFrom = Ref<Object>(enemy);
            cancleCurrentDestination();
        }
        run();
    };
    float timer = 0;
    if (Object* enemy = returnClosestEnemy(1)) sighted(enemy);
    if (currentlyRunningFrom) {
        co_await nextFrame();
        for (;;) {
            if (agentRunning()) {
                if (timer > 5) {
                    if (Object* enemy = returnClosestEnemy(1)) sighted(enemy);
                    timer = 0;
                } else {
                    timer += Time::delta();
                }
                if (currentlyRunningFrom && checkIfHasArrivedAtDestination()) {
                    if (glm::distance(object().position(), currentlyRunningFrom->position()) > runCheckDistance * 1.3f)
                        currentlyRunningFrom = {};
                    else
                        myAgent->setDestination(getSureRunPos(*currentlyRunningFrom));
                }
            }
            if (!checkIfShouldContinue() || !currentlyRunningFrom) break;
            co_await nextFrame();
        }
    }
    // A flier keeps its swoop, and a pet its own pace by its player.
    if (!flyingAnimal && !get<AnimalAI_Pet>() && myAgent) myAgent->speed = getBaseSpeed();
}

void AnimalAI::onDeath() {
    if (attacks) attacks->removeAttackingChar();
    if (isServer() && myAgent) myAgent->setEnabled(false);
    if (myAnimation) myAnimation->playDeathAnimation();
    if (FarmAnimal* owned = get<FarmAnimal>()) owned->onFarmAnimalDeath();
}

void AnimalAI::takeAHitLocal() {
    if (myAnimation && getHealth() > 0) myAnimation->takeAHitLocal();
}

} // namespace fm
