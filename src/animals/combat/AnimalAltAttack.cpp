// A creature's special attacks: the area attack with its seed, the charge, the spin, the call to its
// kin with its cool-down, summoning helpers and spitting projectiles; the host's routines and what
// every peer plays from the calls.
#include "animals/combat/AnimalAltAttack.h"

#include "animals/AnimalAI.h"
#include "animals/combat/AnimalAI_Attack.h"
#include "animals/combat/AttackEffects.h"
#include "animals/combat/FallingProjectile.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/navigation/NavAgent.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "time/weather/WeatherClock.h"
#include "tools/ItemHitBox.h"

#include <cmath>
#include <glm/geometric.hpp>
#include <limits>

namespace fm {

// Runs the alternative attacks as timed routines on the host and mirrors them on the other peers.
// Attack plays the kinds that are switched on, one after another. The area attack, call for help,
// helpers and projectiles share one shape: wait for attackStartAtFrame while agentActive holds,
// ask brokenOff, make the effect, then windDown. The charge and the spin move the agent themselves
// and close with RpcEndAlt. Clients time their own copy of an effect from the calls and keep it in
// clientRoutine_, where onCancelAttack can stop it.
REGISTER_BEHAVIOUR(AnimalAltAttack)

namespace {

// Equal within a hundred-thousandth of a unit. The charge and the spin use it to see that the
// ground test handed back the spot they already stand on, which means the way is blocked.
bool same(vec3 a, vec3 b) {
    const vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

Animator* animatorOf(const AnimalAltAttack& alt) {
    return alt.attacks && alt.attacks->myAnim ? alt.attacks->myAnim.get() : alt.getInChildren<Animator>(true);
}

} // namespace

void AnimalAltAttack::lookUp() {
    myAi = Ref<AnimalAI>(get<AnimalAI>());
    attacks = Ref<AnimalAI_Attack>(get<AnimalAI_Attack>());
}

void AnimalAltAttack::onStart() { lookUp(); }

void AnimalAltAttack::onStartServer() { callforhelpReady = true; }

void AnimalAltAttack::onEnable() {
    if (attackBox) attackBox->endAttack();
}

// The condition of the host's waits and moves: a stun or a stopped agent makes it false, and they
// end on the next frame.
bool AnimalAltAttack::agentActive() const { return myAi && myAi->agentRunning() && !myAi->isStunned(); }

std::int32_t AnimalAltAttack::areaSeed(vec3 position, int hour, int minute) {
    // Worked example: position (10, 2, 30) at 6:30 gives 10 + 2 * 30 * 6 / 30 = 22. At minute 0
    // the float division gives infinity, or no number when the product is 0 as well.
    const float value = position.x + position.y * position.z * static_cast<float>(hour) / static_cast<float>(minute);
    if (std::isnan(value)) return 0;
    // Converting a float that does not fit an int is undefined in C++, so such values get one
    // fixed seed. 2147483520 is the largest float below 2 to the power 31.
    if (!std::isfinite(value) || std::fabs(value) > 2147483520.0f) return std::numeric_limits<std::int32_t>::min();
    return math::roundHalfEven(value);
}

// The kinds are not exclusive: with two flags set, the second begins when the first routine has
// finished, in the order written here.
Routine AnimalAltAttack::Attack(Ref<Object> currentlyAttacking) {
    if (AOEAttack) co_await startAOE();
    if (chargAttack) co_await startChargeAttack();
    if (spinAttack) co_await startSpinAttack();
    if (callForHelp) co_await startCallForHelp();
    if (spawnHelp) co_await startSpawnHelp();
    if (fireProjectile) co_await startFireProjectile();
}

// More than a test: it may also send the cancel call, so ask it once, after the wait and before
// the effect. A false result also proves that myAi is set, which the callers rely on.
bool AnimalAltAttack::brokenOff() {
    if (agentActive()) return false;
    // Stunned (or put away) before the effect: every peer stops the clip and drops its own copy of
    // the effect that was still to come, so no screen shows an attack the host never made.
    if (myAi && !myAi->isDead()) RpcCancelAttack();
    return true;
}

Routine AnimalAltAttack::windDown() {
    if (!agentActive()) co_return;
    // Waits out the rest of the clip at 60 frames a second: 90 frames with the effect at frame 30
    // leave 1 second. Dividing by 60.0 keeps the fraction. A stun during this wait does not
    // shorten it.
    co_await seconds((totalAnimationFrames - attackStartAtFrame) / 60.0);
}

Routine AnimalAltAttack::startAOE() {
    // Worked out once on the host and sent along, because peers computing it themselves could
    // differ in position or clock and scatter the effect differently.
    const std::int32_t seed = areaSeed(object().position(), weatherclock::hour(), weatherclock::minute());
    RpcAltAttack();
    RpcAltAttackAOE(seed);
    // Counted frame by frame instead of in one long wait, so that a stun ends it at once.
    for (float waited = 0; waited < attackStartAtFrame / 60.0f && agentActive(); waited += Time::delta())
        co_await nextFrame();
    if (brokenOff()) co_return;
    if (!aOESpawn.empty())
        spawnAOEObject(seed);
    else
        startRoutine(hitBoxOn(), "hitBoxOn");
    co_await windDown();
}

// Shared by the host and the clients, each making its own copy. An empty or unknown template name
// makes nothing.
void AnimalAltAttack::spawnAOEObject(std::int32_t randomSeed) {
    const Object* effect = aOESpawn.empty() ? nullptr : Scene::current().findTemplate(aOESpawn);
    if (!effect) return;
    const vec3 at = AOEFireFrom ? AOEFireFrom->position() : object().position();
    Object* made = Scene::current().instantiate(*effect, at, object().rotation());
    made->setActive(true);
    // The first kind found on the effect decides how it is tied to the creature. Only the volley
    // needs the seed.
    if (GroundAttack* slam = made->get<GroundAttack>()) {
        slam->attachedToAnimal = myAi;
    } else if (FallingProjectileAOE* volley = made->get<FallingProjectileAOE>()) {
        volley->setUpAndFire(myAi.get(), randomSeed);
    } else if (EruptionAttack* eruption = made->get<EruptionAttack>()) {
        if (myAi) eruption->fireFromAnimal(*myAi);
    }
}

Routine AnimalAltAttack::hitBoxOn() {
    if (!attackBox) co_return;
    attackBox->startAttack();
    if (tongueAttack) tongueAttack->fireTongue();
    for (float open = 0; open < framesHitBoxOn / 60.0f; open += Time::delta()) co_await nextFrame();
    // Tested again because the box may have gone during the frames waited.
    if (attackBox) attackBox->endAttack();
}

Routine AnimalAltAttack::startChargeAttack() {
    if (!myAi || !myAi->myAgent) co_return;
    AnimalAI& ai = *myAi;
    NavAgent& agent = *ai.myAgent;
    const quat facing = object().rotation();
    // Worked out anew for every stride, since speed and frame time change. Base speed 4 with
    // multiplier 3 and a frame of 0.02 seconds gives 0.24 units.
    const auto step = [&] { return ai.getBaseSpeed() * chargeAtSpeedMultiplier * Time::delta(); };
    vec3 next = ai.checkIfPointIsWalkable(agent.nextPosition() + object().forward() * step());
    if (attackBox) attackBox->startAttack();
    RpcAltAttack();
    for (float clock = 0; clock < chargeTime && agentActive();) {
        // The facing from the start is put back every frame, so the charge stays on a straight
        // line whatever else turns the creature.
        object().setRotation(facing);
        agent.warp(next);
        if (ai.agentRunning()) agent.resetPath();
        next = ai.checkIfPointIsWalkable(agent.nextPosition() + object().forward() * step());
        // The ground test allowed no further progress, so the charge ends before its time is up.
        if (same(next, agent.nextPosition())) break;
        clock += Time::delta();
        co_await nextFrame();
    }
    // The run-out: a few more strides straight on, past where the ground test stopped it.
    for (float clock = 0; clock < 0.25f && agentActive(); clock += Time::delta()) {
        object().setRotation(facing);
        agent.warp(agent.nextPosition() + object().forward() * step());
        co_await nextFrame();
    }
    // Sent however the charge ended, a stun included; this attack does not use brokenOff. The box
    // is closed on the same path, so it does not stay open after the charge.
    RpcEndAlt();
    if (attackBox) attackBox->endAttack();
}

Routine AnimalAltAttack::startSpinAttack() {
    if (!myAi || !myAi->myAgent) co_return;
    AnimalAI& ai = *myAi;
    NavAgent& agent = *ai.myAgent;
    const auto step = [&] { return ai.getBaseSpeed() * 3 * Time::delta(); };
    vec3 next = ai.checkIfPointIsWalkable(agent.nextPosition() + object().forward() * step());
    if (attackBox) attackBox->startAttack();
    RpcAltAttack();
    for (float clock = 0; clock < 1.5f && agentActive();) {
        agent.warp(next);
        agent.resetPath();
        // The turn is 5 degrees a frame, about 450 degrees over 1.5 seconds at 60 frames a second.
        // Because each stride follows the new forward direction, the creature moves in a curve.
        object().setRotation(object().rotation() * glm::angleAxis(glm::radians(5.0f), vec3(0, 1, 0)));
        next = ai.checkIfPointIsWalkable(agent.nextPosition() + object().forward() * step());
        if (same(next, agent.nextPosition())) break;
        clock += Time::delta();
        co_await nextFrame();
    }
    RpcEndAlt();
    if (attackBox) attackBox->endAttack();
}

bool AnimalAltAttack::checkIfNeedToCallForHelp() const {
    if (!callforhelpReady || !myAi || !attacks) return false;
    const Object* target = attacks->currentlyAttacking.get();
    for (Collider* c : Physics::overlapSphere(object().position(), attacks->chaseDistance, animalLayer)) {
        const AnimalAI* other = c ? c->object().getInParents<AnimalAI>() : nullptr;
        if (!other || other == myAi.get() || other->animalId != myAi->animalId) continue;
        // One kin in range with a different target is enough. If there is no kin near, or all of
        // them share the target already, there is no need to call.
        if (other->currentlyAttacking() != target) return true;
    }
    return false;
}

Routine AnimalAltAttack::startCallForHelp() {
    RpcAltAttack();
    for (float waited = 0; waited < attackStartAtFrame / 60.0f && agentActive(); waited += Time::delta())
        co_await nextFrame();
    // Stunned or put away while it drew breath: the call is never heard.
    if (brokenOff() || !attacks) co_return;
    // Read after the wait, so the kin are sent at the target held now, not at the one from when
    // the call began.
    Object* target = attacks->currentlyAttacking.get();
    for (Collider* c : Physics::overlapSphere(object().position(), attacks->chaseDistance, animalLayer)) {
        AnimalAI* kin = c ? c->object().getInParents<AnimalAI>() : nullptr;
        if (!kin || kin->animalId != myAi->animalId) continue;
        kin->setCurrentlyAttacking(target);
        kin->wakeUpAnimal();
        // Kin that answer start their own cool-down too, so the group does not call again one
        // after another.
        if (AnimalAltAttack* first = kin->get<AnimalAltAttack>()) first->resetCallForHelpTimer();
    }
    resetCallForHelpTimer();
    co_await windDown();
}

void AnimalAltAttack::resetCallForHelpTimer() {
    // The running timer has to go first. Left alone with 1 second to run, it would mark the call
    // ready long before the new 5 to 15 seconds were over.
    stopRoutine(callTimer_);
    callTimer_ = startRoutine(callForHelpTimer(), "callForHelpTimer");
}

Routine AnimalAltAttack::callForHelpTimer() {
    callforhelpReady = false;
    co_await seconds(Random::range(5.0f, 15.0f));
    callforhelpReady = true;
}

Routine AnimalAltAttack::emitCallSoundAndParticle() {
    float length = 0;
    if (SoundManager* sounds = SoundManager::Instance; sounds && callforHelpSound)
        length = sounds->playASoundAtPointAndReturnLength(callforHelpSound.get(), object().position(), nullptr);
    // With no sound manager, or no length reported, the clip's own length still times the puffs.
    if (length <= 0 && callforHelpSound) length = callforHelpSound->length;
    ParticleManager* parts = ParticleManager::manage;
    const auto puff = [&] {
        const vec3 at = headPos ? headPos->position() : object().position() + vec3(0, 1.2f, 0);
        if (parts && parts->callForHelpPart) parts->emitParticleAtPosition(parts->callForHelpPart, at, 1);
    };
    puff();
    // A puff comes at once and then every quarter second while the sound lasts: a length of 1
    // second gives 4 in all, a length of 0 just the first.
    for (float left = length - 0.25f; left > 0; left -= 0.25f) {
        co_await seconds(0.25);
        puff();
    }
}

Routine AnimalAltAttack::startSpawnHelp() {
    for (float waited = 0; waited < attackStartAtFrame / 60.0f && agentActive(); waited += Time::delta())
        co_await nextFrame();
    if (brokenOff() || !attacks) co_return;
    startRoutine(emitCallSoundAndParticle(), "emitCallSoundAndParticle");
    int near = 0;
    for (Collider* c : Physics::overlapSphere(object().position(), attacks->chaseDistance, helpCheckLayer)) {
        const AnimalAI* other = c ? c->object().getInParents<AnimalAI>() : nullptr;
        near += other && other->animalId == myHelperId;
    }
    // The clip is shown only if a helper is really called, which is why RpcAltAttack comes after
    // the count here and not before the wait. With none near two are called, otherwise one.
    if (near < maxHelpers) {
        RpcAltAttack();
        const vec3 p = object().position();
        const int x = math::roundHalfEven(p.x / 2), y = math::roundHalfEven(p.z / 2);
        if (NetworkNavMesh* nav = NetworkNavMesh::nav) {
            nav->SpawnAnAnimalOnTile(myHelperId * 10, x, y);
            if (near == 0) nav->SpawnAnAnimalOnTile(myHelperId * 10, x, y);
        }
    }
    co_await windDown();
}

void AnimalAltAttack::fireShots() {
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (!sharer) return;
    const vec3 f = object().forward(), r = object().right();
    sharer->fireProjectile(projectileId, object(), f);
    if (!fire3Projectiles) return;
    // The side shots lean half a unit to the right and left for each unit forward, about 27
    // degrees off the middle one.
    sharer->fireProjectile(projectileId, object(), f + 0.5f * r);
    sharer->fireProjectile(projectileId, object(), f - 0.5f * r);
}

Routine AnimalAltAttack::startFireProjectile() {
    RpcAltAttack();
    for (float waited = 0; waited < attackStartAtFrame / 60.0f && agentActive(); waited += Time::delta())
        co_await nextFrame();
    if (brokenOff()) co_return;
    fireShots();
    co_await windDown();
}

void AnimalAltAttack::playAltAttackSound() {
    if (SoundManager* sounds = SoundManager::Instance; sounds && altAttackSound)
        sounds->playASoundAtPoint(altAttackSound.get(), object().position());
}

void AnimalAltAttack::playAltChargeSound() {
    if (SoundManager* sounds = SoundManager::Instance; sounds && altChargeSound)
        sounds->playASoundAtPoint(altChargeSound.get(), object().position());
}

// --- What every peer shows

void AnimalAltAttack::onAltAttack() {
    // A call may come before onStart has filled the references.
    if (!attacks) lookUp();
    if (attacks) attacks->currentlyPlayingAttack = true;
    if (Animator* anim = animatorOf(*this)) {
        // Clears a trigger still pending from an earlier attack before setting it afresh.
        anim->resetTrigger(altAnimName);
        anim->setTrigger(altAnimName);
    }
    // Runs on the host too, because startCallForHelp itself makes no sound or puff. Projectiles
    // leave the host out, since startFireProjectile fires there and would otherwise shoot twice.
    if (callForHelp) clientRoutine_ = startRoutine(callForHelpClient(), "callForHelpClient");
    if (!isServer() && fireProjectile) clientRoutine_ = startRoutine(fireProjectileClient(), "fireProjectileClient");
}

void AnimalAltAttack::onAltAttackAOE(std::int32_t randomSeed) {
    // The host is left out because startAOE makes its copy. Without a template there is nothing to
    // show, as the hit box is worked by the host.
    if (!isServer() && AOEAttack && !aOESpawn.empty())
        clientRoutine_ = startRoutine(spawnAOEClient(randomSeed), "spawnAOEClient");
}

void AnimalAltAttack::onCancelAttack() {
    // Stops a copy that is still waiting; an effect already made is left to run.
    stopRoutine(clientRoutine_);
    if (Animator* anim = animatorOf(*this)) anim->setTrigger("StopAnimation");
}

void AnimalAltAttack::onEndAlt() {
    if (Animator* anim = animatorOf(*this)) {
        anim->resetTrigger("EndAttack");
        anim->setTrigger("EndAttack");
    }
}

Routine AnimalAltAttack::callForHelpClient() {
    // Has no stun test of its own: the host watches for that, and its cancel call stops this
    // routine.
    for (float waited = 0; waited < attackStartAtFrame / 60.0f; waited += Time::delta()) co_await nextFrame();
    co_await emitCallSoundAndParticle();
}

Routine AnimalAltAttack::fireProjectileClient() {
    for (float waited = 0; waited < attackStartAtFrame / 60.0f; waited += Time::delta()) co_await nextFrame();
    fireShots();
}

Routine AnimalAltAttack::spawnAOEClient(std::int32_t randomSeed) {
    for (float waited = 0; waited < attackStartAtFrame / 60.0f; waited += Time::delta()) co_await nextFrame();
    // A dead creature gets no cancel call from brokenOff, so the client has to check for death
    // itself before showing the effect.
    if (myAi && myAi->isDead()) co_return;
    spawnAOEObject(randomSeed);
}

} // namespace fm
