/*
 * Launches a shot, watches its flight and ends it once, with damage decided on the host alone.
 * SetUpProjectile picks the look, records the shooter and pushes the body; onFrame then turns the
 * look, handles entry into water and searches for nearby bodies. Hits from that search, from
 * triggers and from solid contacts all pass through onTriggerEnter, where ended_ lets only the
 * first one count. Destroying the object leads to endEffects, which plays the end and frees the
 * trail. FollowProjectile keeps a trail beside the shot and outlives it by a short while.
 */
#include "tools/ranged/Projectile.h"

#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "player/CharMovement.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "ui/hud/TileObjectHealthBar.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(Projectile)
REGISTER_BEHAVIOUR(FollowProjectile)

namespace {
/// Below the water's surface a shot slows; far below the world it is gone.
constexpr float kWaterSurface = 0.6f, kLostBelow = -10;
/// How near a solid body of something with health must come to be hit, each physics step.
constexpr float kHitReach = 0.4f;
constexpr float kKnockBack = 0.5f;

/// A tile of the island that holds water; off the map is never water.
bool waterTile(int x, int y, int belowHeight) {
    // Tile numbers are world x and z divided by two, worked out by the callers. Only ground lower
    // than belowHeight counts, so a huge limit accepts water of whatever depth.
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(x, y)) return false;
    return world->waterMap(x, y) && world->heightMap(x, y) < belowHeight;
}

// With no network running this peer decides for itself, so damage still works in a local game.
bool hostDecides() { return !Network::isActive() || Network::isHost(); }
} // namespace

void Projectile::onCreate() {
    if (!myRig) myRig = get<Rigidbody>();
    lastPos = object().position();
}

int Projectile::typeCount() const {
    // The shortest list sets the limit, so an index below it is valid in all seven lists.
    // poisonDamage is not among them and must not be indexed on the strength of this count.
    std::size_t n =
        std::min({projectileTypes.size(), projectileDamge.size(), strengthBonusDivide.size(), fireDamage.size(),
                  stunChance.size(), projectileDamageParticlesOnDeath.size(), projectileDestroySound.size()});
    return static_cast<int>(n);
}

int Projectile::damageFor(int type, float strength) const {
    if (type < 0 || type >= typeCount()) return 0;
    const float divide = strengthBonusDivide[static_cast<std::size_t>(type)];
    // Written as a negation so that a NaN divisor is refused along with zero and negatives. With
    // strength 4, divisor 2 and base damage 10 the result is 4 / 2 * 10 = 20.
    if (!(divide > 0) || !std::isfinite(strength)) return 0;
    return math::roundHalfEven(strength / divide * static_cast<float>(projectileDamge[static_cast<std::size_t>(type)]));
}

// A type outside the list hides every look but is still stored, which is why later uses of
// projectileNo check its range.
void Projectile::showType(int type) {
    projectileNo = type;
    for (std::size_t i = 0; i < projectileTypes.size(); ++i)
        if (projectileTypes[i]) projectileTypes[i]->setActive(static_cast<int>(i) == type);
}

void Projectile::launch(vec3 velocityChange) {
    // Measured from the launch spot, so the first frame's turn follows the flight and not an
    // earlier placement.
    lastPos = object().position();
    if (myRig) {
        // The body must stop being kinematic before the push, since forces do not move a kinematic
        // body.
        myRig->kinematic = false;
        myRig->addForce(velocityChange, ForceMode::VelocityChange);
    }
}

// Leaves shotStrength alone, so a new shot keeps its default of 1 for the damage sum.
void Projectile::SetUpProjectile(int type, Object* shooter, vec3 forwardDir) {
    showType(type);
    shotBy = Ref<Object>(shooter);
    launch(forwardDir * 25.0f + vec3(0, 3, 0));
}

void Projectile::SetUpProjectile(int type, Object* shooter, vec3 forwardDir, float strength) {
    showType(type);
    shotBy = Ref<Object>(shooter);
    shotStrength = strength;
    // Strength drives both speed and damage: at 5 the shot leaves with 25 along forwardDir and 5
    // upwards.
    launch(forwardDir * (strength * 5) + vec3(0, strength, 0));
}

void Projectile::onFrame() {
    const vec3 p = object().position();
    const vec3 moved = p - lastPos;
    // The look turns along the flight; the body itself is left to the physics.
    if (Object* looks = object().find("Looks"); looks && glm::length(moved) > 1e-4f) looks->lookAt(p + moved);
    lastPos = p;
    if (!underwater && p.y < kWaterSurface &&
        waterTile(math::roundHalfEven(p.x / 2), math::roundHalfEven(p.z / 2), 1 << 30)) {
        // Set once and not cleared here, so the slowing and the splash happen a single time per
        // shot. Halving shotStrength also halves the damage of a later hit, before rounding.
        underwater = true;
        shotStrength /= 2;
        if (myRig) myRig->setVelocity(myRig->velocity() / 2.0f);
        if (ParticleManager* particles = ParticleManager::manage) particles->waterSplash(p, 3);
        if (SoundManager* sounds = SoundManager::Instance; sounds && sounds->sounds.waterSplash)
            sounds->playASoundAtPoint(sounds->sounds.waterSplash.get(), p);
    }
    if (p.y < kLostBelow) object().destroy();
    if (ended_) return;
    // A fast shot can pass a small body between two steps of the trigger; what it brushes this frame counts.
    for (Collider* other : Physics::overlapSphere(p, kHitReach, ~0u, Triggers::Ignore)) {
        // An earlier body in this same search may have ended the shot; the rest must not be struck
        // as well.
        if (ended_) break;
        if (other) onTriggerEnter(*other);
    }
}

void Projectile::onTriggerEnter(Collider& other) {
    // Only bodies are struck: a wide sensing zone around something does not stop a shot.
    if (ended_ || other.isTrigger) return;
    // The collider may sit on a limb or other child, so the health is looked for up the hierarchy.
    Damageable* target = other.object().getInParents<Damageable>();
    // These returns leave ended_ unset: bodies without health, the shooter and spared friendly
    // targets do not stop the shot here. A solid contact with them still ends it in onCollision.
    if (!target || &target->object() == shotBy.get()) return;
    if (!damageFriendly && target->isFriendly) return;
    // Other peers skip only this block; their copies go on to end and disappear in the same way.
    if (hostDecides() && projectileNo >= 0 && projectileNo < typeCount()) {
        const auto t = static_cast<std::size_t>(projectileNo);
        // The shooter may have gone while the shot was in the air; the shot then stands in as
        // attacker.
        Object* attacker = shotBy ? shotBy.get() : &object();
        target->attackAndDoDamage(damageFor(projectileNo, shotStrength), attacker, kKnockBack);
        if (fireDamage[t]) target->setOnFire();
        // A chance of 0 can never pass, as the roll is not below 0; 25 passes about one time in
        // four.
        if (Random::range(0.0f, 100.0f) < static_cast<float>(stunChance[t])) target->stun();
    }
    // Only a shot of this peer's own player moves the health bar to the target.
    const NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    if (sharer && sharer->localChar && shotBy.get() == &sharer->localChar->object() && TileObjectHealthBar::tile)
        TileObjectHealthBar::tile->setCurrentlyHitting(target);
    // Marked before destroy(), so a further contact reported for this shot finds it finished.
    ended_ = true;
    object().destroy();
}

void Projectile::onCollision(const Collision& contact) {
    if (ended_ || !contact.object) return;
    // Contact with something that carries a Projectile anywhere under its root is ignored, so
    // shots do not end one another.
    if (contact.object->root()->getInChildren<Projectile>(true)) return;
    // The solid contact gets its chance as a hit first. If that did not end the shot, as with a
    // wall, it ends below without damage.
    if (contact.collider) onTriggerEnter(*contact.collider);
    if (ended_) return;
    ended_ = true;
    if (myRig) myRig->kinematic = true;
    object().destroy();
}

void Projectile::onDestroy() { endEffects(); }

// Called from onDestroy, so hits, plain contacts and falling out of the world share one ending.
// Over water with ground below height 1 the particles and sound are left out, but the trail is
// still freed.
void Projectile::endEffects() {
    const vec3 p = object().position();
    const bool inWater = waterTile(math::truncate(p.x / 2), math::truncate(p.z / 2), 1);
    if (!inWater && projectileNo >= 0 && projectileNo < typeCount()) {
        const auto t = static_cast<std::size_t>(projectileNo);
        if (ParticleManager* particles = ParticleManager::manage) {
            particles->emitAttackParticle(p, 5);
            // The effect number comes from authored data, so it is checked against the particle
            // table before use.
            const int effect = projectileDamageParticlesOnDeath[t];
            if (effect >= 0 && effect < static_cast<int>(particles->allParts.size()))
                particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(effect)], p, 12);
        }
        if (SoundManager* sounds = SoundManager::Instance)
            if (ASound* sound = sounds->find(projectileDestroySound[t])) sounds->playASoundAtPoint(sound, p);
    }
    // The trail lingers by itself once the shot is gone.
    if (trail) trail->setParent(nullptr);
}

void FollowProjectile::onStart() {
    if (!toFollow && object().parent()) toFollow = Ref<Object>(object().parent());
    // The parent is remembered first, then left, so that destroying the shot does not take the
    // trail with it.
    object().setParent(nullptr);
    startRoutine(follow());
}

Routine FollowProjectile::follow() {
    while (toFollow) {
        object().setPosition(toFollow->position());
        co_await nextFrame();
    }
    // The shot is gone: emission runs one second more, then stops, and the last particles get
    // another second before the trail is destroyed.
    co_await seconds(1);
    if (myPartSystem) {
        myPartSystem->stop();
        co_await seconds(1);
    }
    object().destroy();
}

} // namespace fm
