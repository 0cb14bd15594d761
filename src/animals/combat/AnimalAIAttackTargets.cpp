// How a fighting creature chooses, tests, keeps and drops its target, and counts the players it has
// in its sights; its start on every peer and the calls every peer shows.
#include "animals/combat/AnimalAI_Attack.h"

#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAltAttack.h"
#include "animals/combat/Damageable.h"
#include "animals/pets/AnimalAI_Pet.h"
#include "engine/animation/Animator.h"
#include "engine/math/Maths.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/CharPickUp.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/ItemHitBox.h"
#include "world/grid/WorldManager.h"

#include <glm/geometric.hpp>

#include <cmath>

namespace fm {

// Keeps three things in step: the target, the health found on it and the player counted as
// targeted. A candidate goes through setNewCurrentlyAttacking, which stores its root object,
// applies the refusals and ends by raising or giving back the player's beingTargetedBy count. The
// tests for reach, ledges and distance read that stored target and change nothing. onEnable clears
// the state for a fresh start, and onStopNetwork gives the count back. The handlers at the end
// turn remote calls into animator triggers and particles.
REGISTER_BEHAVIOUR(AnimalAI_Attack)

namespace {

// Climbs to the topmost parent, so a hit on a limb's collider and a hit on the body name the same
// target. Null comes back as null.
Object* rootOf(Object* o) {
    if (!o) return nullptr;
    while (o->parent()) o = o->parent();
    return o;
}

/// A pet never turns on the player it keeps company, nor on another pet.
bool petSpares(const AnimalAI_Pet* pet, const Object& target) {
    // A creature without the pet component spares nobody, so callers can pass the result of get
    // unchecked.
    if (!pet) return false;
    if (&target == pet->followed()) return true;
    const AnimalAI* creature = target.get<AnimalAI>();
    return creature && creature->get<AnimalAI_Pet>();
}

/// The tile under a point by rounding, as the ledge test reads it.
ivec2 roundedTile(vec3 p) { return {math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2)}; }

} // namespace

void AnimalAI_Attack::onStart() {
    myAi = Ref<AnimalAI>(get<AnimalAI>());
    // An animator handed over earlier through setAnimator is kept; the search runs only when there
    // is none.
    if (!myAnim) myAnim = Ref<Animator>(getInChildren<Animator>(true));
    // Emptied first, so that a second start would not list the same attacks twice.
    hasAlt.clear();
    for (AnimalAltAttack* alt : object().getAll<AnimalAltAttack>()) hasAlt.emplace_back(alt);
    // A wild creature's bites reach players and other friendly things; a pet's do not.
    if (myAi && !get<AnimalAI_Pet>()) {
        if (myAttackBox) myAttackBox->canDamageFriendly = true;
        for (const Ref<AnimalAltAttack>& alt : hasAlt)
            if (alt && alt->attackBox) alt->attackBox->canDamageFriendly = true;
    }
}

void AnimalAI_Attack::onEnable() {
    currentlyAttacking = {};
    currentlyAttacking_Damageable = {};
    currentlyAttackingChar = {};
    currentlyPlayingAttack = false;
    firstAttackDelay = false;
    inJump = false;
    windUpTimer = 0;
    // The bite box may still be open if the creature was switched off in mid-bite, so it is closed
    // before the creature acts again.
    if (myAttackBox) myAttackBox->endAttack();
}

// A creature that leaves while it has a player in its sights must give its count back, or that
// player would go on being counted as targeted.
void AnimalAI_Attack::onStopNetwork() { removeAttackingChar(); }

void AnimalAI_Attack::setAnimator(Animator* animator) { myAnim = Ref<Animator>(animator); }

// Passing the present target again is a re-check: it goes through every refusal below and, if it
// stands, gets a fresh path. Passing null drops the target.
void AnimalAI_Attack::setNewCurrentlyAttacking(Object* newAttacking) {
    const vec3 own = object().position();
    // Must come before the target is overwritten, because hasTarget() here asks about the old one.
    // The flag is set only when going from no target to one at most 4 units away; a switch between
    // targets clears it.
    firstAttackDelay = !hasTarget() && newAttacking && glm::distance(own, newAttacking->position()) <= 4.0f;
    Object* root = rootOf(newAttacking);
    const bool sameTarget = root == currentlyAttacking.get();
    // A creature given one of its own parts ends up with no target rather than attacking itself.
    if (root == &object()) root = nullptr;
    currentlyAttacking = Ref<Object>(root);
    if (!root) {
        currentlyAttacking_Damageable = {};
        if (myAi && myAi->myAgent) myAi->myAgent->speed = myAi->getBaseSpeed();
    } else {
        const auto drop = [&](bool alsoHealth) {
            currentlyAttacking = {};
            if (alsoHealth) currentlyAttacking_Damageable = {};
        };
        // The health component may sit above or below the object, so both directions are searched.
        // Without one there is nothing to hurt and the target is refused.
        Damageable* health = root->getInParents<Damageable>();
        if (!health) health = root->getInChildren<Damageable>();
        currentlyAttacking_Damageable = Ref<Damageable>(health);
        if (!health) drop(false);
        if (hasTarget() && health->health.get() < 1) drop(false);
        if (hasTarget() && petSpares(get<AnimalAI_Pet>(), *root)) drop(true);
        if (hasTarget())
            if (const CharMovement* player = root->get<CharMovement>()) {
                const CharPickUp* pickUp = root->get<CharPickUp>();
                const bool sitting = pickUp && glm::length(pickUp->sittingPos.get()) > 0;
                const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
                // With no sharer present the day does not count as changing, so the target is not
                // refused for that reason.
                const bool dayChanging = sharer && !sharer->nextDayIsReady.get();
                if (player->isCurrentlyTalking || sitting || dayChanging) drop(true);
            }
    }
    // The old path leads to where the target stood before, so it is cancelled and a new one set to
    // its present position. A newly chosen target gets no destination here.
    if (sameTarget && hasTarget() && myAi && myAi->agentRunning()) {
        myAi->cancleCurrentDestination();
        myAi->myAgent->setDestination(currentlyAttacking->position());
    }
    // Runs after all the refusals, so the player's count follows the final outcome. A target
    // dropped above still has its health reference cleared here.
    if (hasTarget()) {
        setNewAttackingChar();
    } else {
        removeAttackingChar();
        currentlyAttacking_Damageable = {};
    }
}

void AnimalAI_Attack::setNewAttackingChar() {
    if (!setPlayerInDangerWhenTargeted) return;
    CharMovement* player = currentlyAttacking_Damageable ? currentlyAttacking_Damageable->myChar.get() : nullptr;
    if (!player) {
        removeAttackingChar();
        return;
    }
    // The same player is not counted twice by one creature. On a change of player the old count is
    // given back before the new one is raised, so two creatures after one player make a count of
    // 2.
    if (currentlyAttackingChar.get() == player) return;
    removeAttackingChar();
    currentlyAttackingChar = Ref<CharMovement>(player);
    player->beingTargetedBy = player->beingTargetedBy.get() + 1;
}

void AnimalAI_Attack::removeAttackingChar() {
    if (!setPlayerInDangerWhenTargeted || !currentlyAttackingChar) return;
    CharMovement& player = *currentlyAttackingChar;
    // Never below nobody: a count the host never raised (a client's copy) is not lowered either.
    if (player.beingTargetedBy.get() > 0) player.beingTargetedBy = player.beingTargetedBy.get() - 1;
    currentlyAttackingChar = {};
}

Object* AnimalAI_Attack::returnClosestPrey(float mult) {
    if (!myAi) return nullptr;
    const float r = chaseDistance * mult;
    const vec3 own = object().position();
    // The search sphere is pushed forward, so it reaches far ahead and a little behind. With r =
    // 15 its centre lies 10 units ahead, covering 25 units in front and 5 at the back.
    const vec3 centre = own + object().forward() * (r / 1.5f);
    if (!Physics::checkSphere(centre, r, myPrey)) return nullptr;
    // Starts beyond the sphere's far edge, which is about 1.67 r from the creature, and shrinks
    // with each accepted candidate. The cheap distance test therefore spares the later checks for
    // anything farther off.
    float best = 2 * r;
    Object* found = nullptr;
    for (Collider* c : Physics::overlapSphere(centre, r, myPrey)) {
        if (!c) continue;
        Object& at = c->object();
        const float d = glm::distance(own, at.position());
        if (d >= best) continue;
        if (!myAi->checkIfCanGetToTarget(at)) continue;
        Object* root = rootOf(&at);
        if (!canCurrentlyBeTargeted(root)) continue;
        // A water-bound creature ignores prey standing higher than just below the zero level.
        if (myAi->waterOnly && at.position().y > -0.1f) continue;
        if (const AnimalAI* other = at.getInParents<AnimalAI>(); other && other->animalId == myAi->animalId) continue;
        best = d;
        found = &at;
    }
    return rootOf(found);
}

// Null passes once the creature itself is fit to go on, so true does not prove there is a target.
// Sitting players and a changing day are not tested here; setNewCurrentlyAttacking refuses those.
bool AnimalAI_Attack::canCurrentlyBeTargeted(Object* target) const {
    if (!myAi || !myAi->checkIfShouldContinue() || target == &object()) return false;
    if (!target) return true;
    const Damageable* health = target->getInParents<Damageable>();
    if (!health || health->health.get() < 1) return false;
    if (petSpares(get<AnimalAI_Pet>(), *target)) return false;
    const CharMovement* player = target->get<CharMovement>();
    return !(player && player->isCurrentlyTalking);
}

bool AnimalAI_Attack::checkIfCurrentTargetIsStillReachable() const {
    // A ledge jumper is not held to the walking path, so this answers true even with no target;
    // test hasTarget() separately.
    if (canJumpWhileChasing) return true;
    if (!currentlyAttacking || !myAi) return false;
    if (myAi->waterOnly && currentlyAttacking->position().y > -0.1f) return false;
    return myAi->checkIfCanGetToTarget(*currentlyAttacking);
}

bool AnimalAI_Attack::chasingObjectHigherOrLower() const {
    if (!currentlyAttacking) return false;
    const WorldManager* world = WorldManager::instance();
    if (!world) return false;
    const ivec2 them = roundedTile(currentlyAttacking->position());
    const ivec2 me = roundedTile(object().position());
    if (!WorldManager::isPositionOnMap(them.x, them.y) || !WorldManager::isPositionOnMap(me.x, me.y)) return false;
    const int dif = world->heightMap(them.x, them.y) - world->heightMap(me.x, me.y);
    // Up counts only at exactly 2 steps, down at 2 or more. From height 3, a target at 5 or at 1
    // is a ledge away, while one at 4 or 6 is not.
    return dif == 2 || dif <= -2;
}

bool AnimalAI_Attack::targetIsPlayer() const {
    return currentlyAttacking_Damageable && currentlyAttacking_Damageable->myChar;
}

float AnimalAI_Attack::horizontalDistanceToTarget() const {
    // Zero also means that there is no target, so ask hasTarget() before reading it as within
    // reach.
    if (!currentlyAttacking || !myAi) return 0;
    const vec3 from = myAi->myAgent ? myAi->myAgent->nextPosition() : object().position();
    const vec3 to = currentlyAttacking->position();
    return glm::length(vec2(to.x - from.x, to.z - from.z));
}

// --- What every peer shows

void AnimalAI_Attack::setTrigger(const char* name) {
    if (myAnim) myAnim->setTrigger(name);
}

void AnimalAI_Attack::onBasicAttack() {
    currentlyPlayingAttack = true;
    setTrigger(kBasicAttack);
}

void AnimalAI_Attack::onPlayWindUp() {
    playSupriseParticle();
    setTrigger(kWindUp);
}

void AnimalAI_Attack::onPlayWindUpAlt() {
    playSupriseParticle();
    setTrigger(kWindUpAlt);
}

void AnimalAI_Attack::onPlayTiredParts(float timer) {
    // A rest sent as no number (or an endless one) would pant for ever: it is not shown.
    if (!std::isfinite(timer)) return;
    setTrigger(kTired);
    startRoutine(playTiredParts(timer), "playTiredParts");
}

void AnimalAI_Attack::onCancelAttack() { setTrigger(kStopAnimation); }

void AnimalAI_Attack::playSupriseParticle() {
    if (ParticleManager* parts = ParticleManager::manage; parts && parts->supriseParticle)
        parts->emitParticleAtPosition(parts->supriseParticle, object().position() + vec3(0, 1.5f, 0), 1);
}

void AnimalAI_Attack::playSweatParticles() {
    if (ParticleManager* parts = ParticleManager::manage; parts && parts->sweatParticles)
        parts->emitParticleAtPosition(parts->sweatParticles, object().position() + vec3(0, 1.5f, 0), 4);
}

} // namespace fm
