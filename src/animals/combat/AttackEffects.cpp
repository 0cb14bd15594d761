// Spikes, slams, the fire tongue, the wake and the attack clips' sounds: how each looks on every peer
// and how the host's copy hurts.
#include "animals/combat/AttackEffects.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalMakeSounds.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Material.h"
#include "engine/render/MeshRenderer.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "tools/ItemHitBox.h"
#include "ui/hud/TileObjectHealthBar.h"
#include "world/grid/WorldManager.h"
#include "world/terrain/Chunk.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(EruptionAttackSpike)
REGISTER_BEHAVIOUR(EruptionAttack)
REGISTER_BEHAVIOUR(GroundAttack)
REGISTER_BEHAVIOUR(FireTongueAttack)
REGISTER_BEHAVIOUR(MakeWakeOnAltAttack)
REGISTER_BEHAVIOUR(AnimalAttackParticlesAndNoise)

namespace {

// With no network session running, the single copy counts as the host, so effects still hurt.
bool onHost() { return !Network::isActive() || Network::isHost(); }

// Does nothing when the sound is unset or no sound manager exists, so callers can pass optional
// sounds without a check.
void play(ASound* sound, vec3 at) {
    if (SoundManager* sounds = SoundManager::Instance; sounds && sound) sounds->playASoundAtPoint(sound, at);
}

// Tiles are two world units wide and centred on even coordinates. Halves go to the even tile: x =
// 5 gives 2.5 and tile 2, x = 7 gives 3.5 and tile 4.
ivec2 roundedTile(vec3 p) { return {math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2)}; }

Object* rootOf(Object* o) {
    while (o && o->parent()) o = o->parent();
    return o;
}

/// The hurtable thing a collider belongs to, once each.
template <class F> void eachDamageable(vec3 centre, float radius, unsigned layers, F&& visit) {
    // A body with several colliders turns up several times in the overlap but is visited once,
    // with whichever of its colliders came first.
    std::vector<Damageable*> seen;
    for (Collider* c : Physics::overlapSphere(centre, radius, layers)) {
        Damageable* d = c ? c->object().getInParents<Damageable>() : nullptr;
        if (!d || std::find(seen.begin(), seen.end(), d) != seen.end()) continue;
        seen.push_back(d);
        visit(*c, *d);
    }
}

/// Creature effects spare their own kind only.
bool spares(const Damageable& target, const AnimalAI* thrower) {
    // Kinds are compared, not individuals, so the thrower itself is spared too. Without a thrower,
    // or for a target that is not an animal, the result is false and nothing is spared.
    const AnimalAI* animal = target.isAnAnimal();
    return animal && thrower && animal->animalId == thrower->animalId;
}

} // namespace

// --- Spikes

void EruptionAttackSpike::setShotByAnimal(AnimalAI* animal) {
    if (myHitBox) myHitBox->setIsAnimal(animal);
    // Zero scale hides the spike until popUpAtPos grows it.
    object().setLocalScale(vec3(0));
}

void EruptionAttackSpike::setShotByPlayer(CharMovement& player) {
    if (myHitBox) {
        myHitBox->canDamageFriendly = false;
        // Friendly harm is switched off on every peer's copy, but only the shooter's own peer
        // marks the box as the local player's.
        if (player.isLocalPlayer()) myHitBox->setShotByLocalPlayer();
    }
    connectedToPlayer = true;
    object().setLocalScale(vec3(0));
}

Routine EruptionAttackSpike::popUpAtPos(vec3 newPos) {
    Object& me = object();
    // The offset is local to the eruption, so it is set first and the world position read back
    // from it; only then can the tile beneath be found and its height taken. Off the map the spike
    // stays at the eruption's level.
    me.setLocalPosition(newPos);
    const vec3 at = me.position();
    const ivec2 tile = roundedTile(at);
    if (const WorldManager* world = WorldManager::instance(); world && WorldManager::isPositionOnMap(tile.x, tile.y))
        me.setPosition(vec3(at.x, static_cast<float>(world->heightMap(tile.x, tile.y)), at.z));
    const int yaw = Random::range(0, 360);
    me.setLocalRotation(me.localRotation() * glm::angleAxis(glm::radians(static_cast<float>(yaw)), vec3(0, 1, 0)));
    // Must follow the move, because the colour is looked up from the tile the spike now stands on.
    setMaterial();
    co_await nextFrame();
    // The box opens before the spike has any size and destroyMe closes it, so it is open through
    // the whole rise and half a second more.
    if (myHitBox) myHitBox->startAttack();
    if (playParticles)
        if (ParticleManager* parts = ParticleManager::manage; parts && parts->allParts.size() > 33)
            parts->emitParticleAtPosition(parts->allParts[33], me.position(), 25);
    for (float clock = 0; clock < 0.25f;) {
        // The clamp makes the last scale exactly 4 x 0.25 = 1. A player's spike runs the clock at
        // double speed and is up in about 0.125 s instead of 0.25 s.
        clock = std::min(0.25f, clock + (connectedToPlayer ? 2 : 1) * Time::delta());
        me.setLocalScale(vec3(4 * clock));
        co_await nextFrame();
    }
    startRoutine(destroyMe(), "destroyMe");
}

void EruptionAttackSpike::setMaterial() {
    MeshRenderer* ren = object().getInChildren<MeshRenderer>(true);
    if (!ren) return;
    // The spike's model is pale, so the tint is the colour it shows; off the map it takes the plain
    // earth colour of a ground the tables don't know.
    const ivec2 tile = roundedTile(object().position());
    const WorldManager* world = WorldManager::instance();
    const bool onGround = world && WorldManager::isPositionOnMap(tile.x, tile.y);
    ren->material(0).setMainColour(Chunk::groundColour(onGround ? world->tileTypeMap(tile.x, tile.y) : -1));
}

// Half a second more of hurting, half a second as an obstacle, then a shrink over one second. With
// the rise, a creature's spike lasts about 2.25 s, less than the 3.5 s its parent, the eruption,
// stays after starting the last ring. Keep that margin when changing either time.
Routine EruptionAttackSpike::destroyMe() {
    co_await seconds(0.5);
    if (myHitBox) myHitBox->endAttack();
    if (noHurtCollider) noHurtCollider->setEnabled(true);
    co_await seconds(0.5);
    for (float scale = 1; scale > 0; scale -= Time::delta()) {
        object().setLocalScale(vec3(scale));
        co_await nextFrame();
    }
    object().destroy();
}

// --- Eruptions

vec3 EruptionAttack::RandomCircle(int radius, int id, float circleAmount) {
    // Here radius is the index of the point and id the number of points, which must not be 0.
    // Index 2 of 8 with circleAmount 3 gives 90 degrees and the point (3, 0, 0).
    const float a = glm::radians(360.0f / static_cast<float>(id) * static_cast<float>(radius));
    return vec3(std::sin(a) * circleAmount, 0, std::cos(a) * circleAmount);
}

EruptionAttackSpike* EruptionAttack::makeSpike(vec3 local) {
    // Without a matching template there is no spike and the result is null. The ring and line
    // routines ignore the result, so the eruption still runs its full time.
    const Object* source = erruptionTemplate.empty() ? nullptr : Scene::current().findTemplate(erruptionTemplate);
    if (!source) return nullptr;
    Object* made = Scene::current().instantiate(*source, &object());
    made->setActive(true);
    EruptionAttackSpike* spike = made->get<EruptionAttackSpike>();
    if (!spike) return nullptr;
    // The owner must be set before popUpAtPos starts: this call hides the spike and, for a player,
    // sets the flag that doubles its rising speed.
    if (shotByPlayer)
        spike->setShotByPlayer(*shotByPlayer);
    else
        spike->setShotByAnimal(shotBy.get());
    ++spikesMade;
    startRoutine(spike->popUpAtPos(local));
    return spike;
}

void EruptionAttack::fireFromAnimal(AnimalAI& shotByAnimal) {
    // Stored before the rings start, since makeSpike reads it to give each spike its owner.
    shotBy = Ref<AnimalAI>(&shotByAnimal);
    // The rings lie flat round the creature, whatever way it faced.
    object().setRotation(quat(1, 0, 0, 0));
    startRoutine(animalRings(), "rings");
    startRoutine(soundAndShake(), "shake");
}

void EruptionAttack::fireFromPlayer(CharMovement& player) {
    shotByPlayer = Ref<CharMovement>(&player);
    // With the rotation cleared, local offsets are also world directions, so the line of spikes
    // runs the way the player faces.
    object().setRotation(quat(1, 0, 0, 0));
    if (playerShootForward)
        startRoutine(playerLine(player.object().forward()), "line");
    else
        startRoutine(playerRings(), "rings");
    startRoutine(soundAndShake(), "shake");
}

Routine EruptionAttack::animalRings() {
    for (int ring = 0; ring < 4; ++ring) {
        // The radii are 3, 6, 9 and 12, half a second apart, which makes up to 32 spikes.
        for (int i = 0; i < 8; ++i) makeSpike(RandomCircle(i, 8, 3.0f + 3.0f * ring));
        co_await seconds(0.5);
    }
    co_await seconds(3);
    object().destroy();
}

Routine EruptionAttack::playerRings() {
    for (int ring = 0; ring < 2; ++ring) {
        for (int i = 0; i < 8; ++i) makeSpike(RandomCircle(i, 8, 3.0f + 3.0f * ring));
        co_await seconds(0.5);
    }
    co_await seconds(3);
    object().destroy();
}

Routine EruptionAttack::playerLine(vec3 facing) {
    facing.y = 0;
    // A facing straight up or down has almost no length once flattened, and normalizing it would
    // give invalid numbers, so the line then runs along +z.
    facing = glm::length(facing) < 1e-5f ? vec3(0, 0, 1) : glm::normalize(facing);
    for (int i = 0; i < 5; ++i) {
        // One spike at a time, at distances 2, 4, 6, 8 and 10.
        makeSpike(facing * (2.0f + 2.0f * i));
        co_await seconds(0.25);
    }
    co_await seconds(3);
    object().destroy();
}

Routine EruptionAttack::soundAndShake() {
    play(slamSound.get(), object().position());
    play(eruptionSound.get(), object().position());
    // The sounds are started whatever the distance, but the shake depends on this range test. It
    // is made once, so moving away later does not stop the shake.
    if (!CameraController::withinOf(object().position(), 25) || !CameraController::control) co_return;
    for (float left = 1.5f; left > 0; left -= Time::delta()) {
        // The strength falls evenly from 0.15 to 0 over the 1.5 s.
        CameraController::control->shakeScreenMax(left / 10, 0.15f);
        co_await nextFrame();
    }
}

// --- Slams

void GroundAttack::onEnable() {
    size = startSize;
    if (myPart) myPart->settings().shape.radius = startSize;
    startRoutine(isDelayed ? lingering() : ring(), "slam");
}

void GroundAttack::emitAt(float radius) {
    if (!myPart) return;
    myPart->settings().shape.radius = radius;
    // The count follows the radius: 50 particles at 0.5, 900 at 9. It is emitted anew each frame.
    myPart->emit(math::roundHalfEven(radius * 100));
}

Routine GroundAttack::ring() {
    // The frame's wait lets whoever enabled the slam still set attachedToAnimal or
    // attachedToPlayer before the first collision check.
    co_await nextFrame();
    if (CameraController::control && CameraController::withinOf(object().position(), 25))
        CameraController::control->shakeScreenMax(0.35f, 0.5f);
    if (isInWater) startRoutine(splash(), "splash");
    // From the default startSize of 0.5 the ring reaches about 9, which takes 8.5 / 6.5, or
    // roughly 1.3 s.
    co_await grow(8.5f, true);
    co_await seconds(3);
    object().destroy();
}

Routine GroundAttack::lingering() {
    co_await nextFrame();
    co_await grow(5, false);
    for (float stay = 0; stay < remainingTime; stay += Time::delta()) {
        // Checked every frame, but Damageable refuses hits while its wait after the last one runs,
        // so a target standing in the disc is hurt at intervals.
        checkForCollisionsSphere(size);
        emitAt(size);
        co_await nextFrame();
    }
    co_await seconds(3);
    object().destroy();
}

Routine GroundAttack::grow(float clock, bool asRing) {
    size = startSize;
    play(soundEffect.get(), object().position());
    while (clock > 0) {
        emitAt(size);
        // One frame time feeds both the clock and the size, so the final radius is startSize plus
        // the starting clock, overshooting by less than one frame's step.
        const float t = Time::delta();
        clock -= 6.5f * t;
        size += 6.5f * t;
        co_await nextFrame();
        if (myPart) myPart->settings().shape.radius = size;
        if (!asRing) {
            checkForCollisionsSphere(size);
            continue;
        }
        checkForCollisionsRing(size);
        // On the water the ring's spray keeps to the surface.
        if (isInWater && myPart) {
            const vec3 p = myPart->object().position();
            myPart->object().setPosition(vec3(p.x, -0.6f, p.z));
        }
    }
}

Routine GroundAttack::splash() {
    const vec3 at = myPart ? myPart->object().position() : object().position();
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.bigWaterSplash)
        sounds->playASoundAtPoint(sounds->sounds.bigWaterSplash.get(), at);
    ParticleManager* parts = ParticleManager::manage;
    for (int frame = 0; frame < 4; ++frame) {
        if (parts && parts->giantSplashPart) parts->emitParticleAtPosition(parts->giantSplashPart, at, 3);
        co_await nextFrame();
    }
}

void GroundAttack::checkForCollisionsRing(float radius) {
    const vec3 centre = object().position();
    ringCentre.clear();
    // Collects what already touches the inner sphere, so that only a band 0.75 wide hurts: at
    // radius 5, anything reaching within 4.25 of the centre is left out. The list is rebuilt on
    // every check.
    eachDamageable(centre, radius - 0.75f, damageLayer, [&](Collider&, Damageable& d) { ringCentre.emplace_back(&d); });
    const float tolerance = attachedToPlayer ? 0.85f : 0.45f;
    eachDamageable(centre, radius, damageLayer, [&](Collider& c, Damageable& d) {
        const Object* root = rootOf(&c.object());
        // Height is measured at the topmost parent, so a target that has jumped more than the
        // tolerance above the slam's centre is missed by the ring.
        if (!root || std::fabs(root->position().y - centre.y) > tolerance) return;
        const bool inside =
            std::any_of(ringCentre.begin(), ringCentre.end(), [&](const Ref<Damageable>& r) { return r.get() == &d; });
        if (inside) return;
        if (attachedToPlayer) {
            if (d.isFriendly) return;
            // The health bar belongs to the shooter's own screen, so it is set before the host
            // test; the damage itself is left to the host.
            if (attachedToPlayer->isLocalPlayer() && TileObjectHealthBar::tile)
                TileObjectHealthBar::tile->setCurrentlyHitting(&d);
            if (onHost()) d.attackAndDoDamage(10, &attachedToPlayer->object(), 4);
        } else if (!spares(d, attachedToAnimal.get()) && onHost()) {
            d.attackAndDoDamage(10, attachedToAnimal ? &attachedToAnimal->object() : nullptr, 4);
        }
    });
}

void GroundAttack::checkForCollisionsSphere(float radius) {
    // Nothing here is shown on screen, so other peers can leave at once. Unlike the ring, the disc
    // has no height test.
    if (!onHost()) return;
    eachDamageable(object().position(), radius, damageLayer, [&](Collider&, Damageable& d) {
        const bool inside =
            std::any_of(ringCentre.begin(), ringCentre.end(), [&](const Ref<Damageable>& r) { return r.get() == &d; });
        if (inside) return;
        if (stunOnly) {
            // The spores daze the creatures round the one that slammed, never that one itself.
            const AnimalAI* animal = d.isAnAnimal();
            // Its own kind is stunned too. Those already stunned are passed over, as this runs
            // every frame.
            if (animal && animal != attachedToAnimal.get() && !d.isStunned()) d.stun();
            return;
        }
        // A knockback of 0 keeps Damageable from pushing a player away on each repeated hit.
        if (!spares(d, attachedToAnimal.get()))
            d.attackAndDoDamage(delayedDamageAmount, attachedToAnimal ? &attachedToAnimal->object() : nullptr, 0);
    });
}

// --- Tongue, wake and the clips' sounds

void FireTongueAttack::onEnable() {
    if (tongue) tongue->setActive(false);
}

void FireTongueAttack::fireTongue() {
    if (!tongue) return;
    tongue->setActive(true);
    // The tongue is tested again when the timer fires, because the object may be gone by then.
    invoke(0.8, [this] {
        if (tongue) tongue->setActive(false);
    });
}

void MakeWakeOnAltAttack::MakeWakeNow() { startRoutine(wake(), "wake"); }

bool MakeWakeOnAltAttack::onAnimationEvent(std::string_view name, int) {
    if (name != "MakeWakeNow") return false;
    MakeWakeNow();
    return true;
}

Routine MakeWakeOnAltAttack::wake() {
    ParticleManager* parts = ParticleManager::manage;
    for (int i = 0; i < 7; ++i) {
        for (const Ref<Object>& at : wakePositions)
            if (parts && at) parts->bigSplash(*at, 1, 0.61f);
        // Three frames pass between bursts and none after the seventh, so the wake spans 18
        // frames, whatever their length.
        for (int frame = 0; frame < 3 && i < 6; ++frame) co_await nextFrame();
    }
}

void AnimalAttackParticlesAndNoise::playAttackEffects() {
    // Without a particlePosition the sound comes from this object and the sparks are left out.
    const vec3 at = particlePosition ? particlePosition->position() : object().position();
    play(attackSound.get(), at);
    if (particlePosition)
        if (ParticleManager* parts = ParticleManager::manage) parts->emitAttackParticle(at, 35);
}

void AnimalAttackParticlesAndNoise::playLocalAttackParticles() {
    if (localParticleSystem) localParticleSystem->emit(10);
}

void AnimalAttackParticlesAndNoise::playAltAttackSound() {
    play(altAttackSound.get(), object().position());
    if (altAttackSwoosh) altAttackSwoosh->emit(5);
}

// True means the name was recognised, even if the sound or particle it asks for is unset.
bool AnimalAttackParticlesAndNoise::onAnimationEvent(std::string_view name, int) {
    if (name == "playAttackEffects") {
        playAttackEffects();
    } else if (name == "playLocalAttackParticles") {
        playLocalAttackParticles();
    } else if (name == "playAltAttackSound") {
        playAltAttackSound();
    } else if (name == "playAnimalSoundOnAttack") {
        // The lunge's cry is the creature's own voice, which lives on the creature above its animator.
        if (AnimalMakeSounds* voice = getInParents<AnimalMakeSounds>()) voice->playAnimalSoundOnAttack();
    } else {
        return false;
    }
    return true;
}

} // namespace fm
