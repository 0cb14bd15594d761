// Status effects of the health component: burning (put out by water), poison, stuns and healing over
// time. The host sets and clears the flags and runs the timers that end them; each flag's hook starts
// the visible part on every peer.
#include "animals/AnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "player/CharMovement.h"
#include "player/status/StatusManager.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "progression/tasks/DailyTaskGenerator.h"
#include "time/RealWorldTimeLight.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {
/// Tile object id of a pond or fountain standing on dry land: its water puts out fire too.
constexpr int kWaterFeature = 527;
constexpr int kGetPoisoned = 43;
/// The sea's surface stands at height 1 over every water tile; whatever is in the water up to just
/// above it (a swimmer, a wader, a diver) is doused.
constexpr float kDousedBelow = 1.15f;
constexpr float kBurnSeconds = 10, kBurnSecondsInRain = 1.25f;
/// Half a second between burn points. Thirty frames of a 60 Hz clock make exactly that; the slack
/// keeps single-precision sums of frame times from ending a period one frame early.
constexpr float kBurnPeriod = 0.5f + 1e-4f;

// Entry 3 is read only when the list is longer than three; with no manager or a shorter list the
// caller gets null.
ParticleManager::Emitter smokePuff() {
    ParticleManager* p = ParticleManager::manage;
    return p && p->allParts.size() > 3 ? p->allParts[3] : nullptr;
}
} // namespace

// --- Host operations

void Damageable::setOnFire() { onFire = true; }

void Damageable::poison() { poisoned = true; }

// A creature already stunned keeps its running five seconds; a second stun neither restarts nor
// lengthens them.
void Damageable::stun() {
    if (myAnimalAi && health.get() > 0 && !stunned.get()) stunned = true;
}

void Damageable::unStun() { stunned = false; }

void Damageable::stunWithLight(int damageAmount) {
    if (lightStunImmune || !myAnimalAi || health.get() < 1 || stunned.get() || !canBeStunned) return;
    // The damage goes first because it can kill. Health is read again below, so a creature that
    // dies of the hit still gets the sound but no stun and no lock-out.
    if (damageAmount > 0) attackAndDoDamage(damageAmount, nullptr, 0);
    RpcPlayStunnedByLight();
    if (health.get() > 0) {
        startRoutine(stunTimer(), "stunTimer");
        stunned = true;
    }
}

// A new regeneration replaces the running one, so two never add up. With newTimer 5 and level 3,
// startHealthRegen ticks after 2, 4 and 6 seconds (5, 3, then 1 left before each wait) and heals
// at most 9.
void Damageable::startRegenAndSetTimer(float newTimer, int level) {
    stopRoutine(regenRoutine);
    regenRoutine = startRoutine(startHealthRegen(newTimer, level), "regen");
}

// --- Fire

void Damageable::onFireChange(const bool&, const bool& now) {
    // An immune object drops the flag again right here, so the burn routine never starts for it.
    onFire = now && !fireImmune;
    if (!onFire.get()) return;
    // The old burn is stopped before the new one starts, or two loops would each count time and
    // take health.
    stopRoutines("onFire");
    startRoutine(onFireEffect(), "onFire");
}

bool Damageable::standingInWater() const {
    const WorldManager* world = WorldManager::instance();
    if (!world) return false;
    const vec3 p = object().position();
    // A tile is two units wide, and the position becomes a tile in two ways: tx halves the rounded
    // position and drops the rest, ox rounds the half. They can differ: x = 7 gives tx 3 but ox 4.
    // The object id is read with the second, ground height and water with the first, and both are
    // checked against the map before use.
    const int rx = math::roundHalfEven(p.x), rz = math::roundHalfEven(p.z);
    const int tx = rx / 2, tz = rz / 2;
    const int ox = math::roundHalfEven(p.x * 0.5f), oz = math::roundHalfEven(p.z * 0.5f);
    if (WorldManager::isPositionOnMap(ox, oz) && WorldManager::isPositionOnMap(tx, tz) &&
        world->onTileMap(ox, oz) == kWaterFeature &&
        p.y <= static_cast<float>(world->heightMap(tx, tz)) + 0.15f)
        return true;
    // Height matters as much as the tile: someone standing at height 2 above a water tile keeps
    // burning.
    return WorldManager::isPositionOnMap(tx, tz) && world->waterMap(tx, tz) && p.y <= kDousedBelow;
}

Routine Damageable::onFireEffect() {
    float fireTimer = 0, damageTimer = 0;
    doDamageFromStatus(1);
    while (onFire.get()) {
        if (ParticleManager* particles = ParticleManager::manage) {
            // Flames lick up the body from about its middle, not from the ground under it.
            const vec3 body = object().position() + vec3(0, 0.7f, 0);
            particles->emitParticleAtPosition(particles->fireStatusParticle, body, 1);
            particles->emitParticleAtPosition(particles->fireStatusGlowParticles, body, 3);
        }
        if (hostSide()) {
            // Water is tested before the timers, so the frame that finds it takes no further burn
            // point.
            if (standingInWater()) {
                RpcPutOutFireInWater();
                onFire = false;
                break;
            }
            // The frame that deals the point adds no time. At 60 Hz a point lands every 32 frames:
            // 31 of them add up to about 0.517, and the next finds the timer past the period.
            if (damageTimer > kBurnPeriod) {
                damageTimer = 0;
                doDamageFromStatus(1);
            } else {
                damageTimer += Time::delta();
            }
            const RealWorldTimeLight* clock = RealWorldTimeLight::time;
            const bool rainOutdoors = clock && !clock->underGround && clock->rainOn();
            // The limit is chosen afresh each frame while the time burned is kept: a fire three
            // seconds old goes out as soon as rain starts outdoors, since 3 is past 1.25.
            if (fireTimer < (rainOutdoors ? kBurnSecondsInRain : kBurnSeconds))
                fireTimer += Time::delta();
            else
                onFire = false;
        }
        co_await nextFrame();
    }
}

void Damageable::onPutOutFireInWater() {
    if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.extinguishFire)
        sounds->playASoundAtPoint(sounds->sounds.extinguishFire.get(), object().position());
    startRoutine(coolOffSmokeParticles(), "smoke");
}

Routine Damageable::coolOffSmokeParticles() {
    for (float smokeTimer = 0; smokeTimer < 1; smokeTimer += Time::delta()) {
        if (ParticleManager* particles = ParticleManager::manage)
            particles->emitParticleAtPosition(smokePuff(), object().position() + vec3(0, 0.8f, 0), 1);
        co_await nextFrame();
    }
}

// --- Poison

void Damageable::onPoisonChange(const bool&, const bool& now) {
    if (!now) return;
    stopRoutines("poison");
    startRoutine(poisionEffect(), "poison");
    if (isLocalPlayersOwn() && StatusManager::manage) StatusManager::manage->addBuff(11, 30, 1);
}

Routine Damageable::poisionEffect() {
    float poisionTimer = 0, damageTimer = 0;
    if (isLocalPlayersOwn()) DailyTaskGenerator::doATask(kGetPoisoned, 1);
    while (poisoned.get()) {
        ParticleManager* particles = ParticleManager::manage;
        if (particles && Random::range(0, 2) == 1)
            particles->emitParticleAtPosition(particles->poisonStatusParticle, object().position(), 1);
        if (hostSide()) {
            // The host alone ends the poison, after 20 seconds; other peers loop until the cleared
            // flag reaches them.
            if (poisionTimer < 20)
                poisionTimer += Time::delta();
            else
                poisoned = false;
        }
        if (damageTimer > 1) {
            damageTimer = 0;
            // This loop drains stamina, not health, and only on the poisoned player's own peer,
            // about once a second.
            if (isLocalPlayersOwn() && StatusManager::manage) StatusManager::manage->changeStamina(-0.35f);
        } else {
            damageTimer += Time::delta();
        }
        co_await nextFrame();
    }
}

// --- Stun

void Damageable::onStunned(const bool&, const bool& now) {
    Animator* anim = myAnim ? myAnim.get() : getInChildren<Animator>(true);
    // The animator must hear of the end as well as the start, so this stands before the early
    // return.
    if (anim && anim->hasParameter("Stunned")) anim->setBool("Stunned", now);
    if (!now) return;
    if (ParticleManager* particles = ParticleManager::manage) {
        Ref<Damageable> self(this);
        particles->spawnStunnedParticle(object(), headPos.get(), [self] { return self && self->stunned.get(); });
    }
    if (hostSide()) startRoutine(stunnedRoutine(), "stunned");
}

Routine Damageable::stunnedRoutine() {
    if (myAnimalAi) myAnimalAi->holdStill(true);
    // Waits for whichever comes first: the flag cleared by unStun, death, or five seconds. All
    // three lead on to holdStill(false), so the creature can move again, and clearing the flag
    // then ends the stun on every peer.
    for (float timer = 0; stunned.get() && health.get() > 0 && timer < 5; timer += Time::delta()) co_await nextFrame();
    if (myAnimalAi) myAnimalAi->holdStill(false);
    stunned = false;
}

Routine Damageable::stunTimer() {
    canBeStunned = false;
    co_await until([this] { return !stunned.get(); });
    // The lock-out is a random 35 to 60 seconds. Only stunWithLight reads canBeStunned, so a plain
    // stun() still works during it.
    co_await seconds(Random::range(35.0f, 60.0f));
    canBeStunned = true;
}

void Damageable::onPlayStunnedByLight() {
    SoundManager* sounds = SoundManager::Instance;
    const vec3 at = object().position();
    if (!sounds || !CameraController::withinOf(at, 20) || !sounds->canPlayStunnedByLightSound()) return;
    sounds->playStunnedByLightSound();
    if (sounds->sounds.stunnedByLightSound) sounds->playASoundAtPoint(sounds->sounds.stunnedByLightSound.get(), at);
}

// --- Healing over time

Routine Damageable::startHealthRegen(float seconds, int level) {
    while (seconds > 0) {
        // The fm:: is needed because the parameter named seconds hides the function.
        co_await fm::seconds(regenWait);
        // Checked after the wait, since the object may have died during it and healing must not
        // bring it back.
        if (health.get() < 1) co_return;
        health = clampedSum(health, level, 1, std::max(1, maxHealth));
        seconds -= regenWait;
    }
}

} // namespace fm
