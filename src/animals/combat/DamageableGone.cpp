// What every peer shows when a hurtable object stops existing on it, destroyed or withdrawn. A guest
// is never told why a creature left, so it always puffs where the creature's loot would fall; the host
// knows, and puffs only for a death, so a creature put away alive simply goes.
#include "animals/combat/Damageable.h"
#include "engine/net/Network.h"
#include "engine/scene/Object.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "presentation/effects/ParticleManager.h"

namespace fm {

namespace {
constexpr int kSmoke = 3, kSmokeAmount = 10;

void smokeAt(ParticleManager& particles, vec3 at) {
    if (particles.allParts.size() > kSmoke && particles.allParts[kSmoke])
        particles.emitParticleAtPosition(particles.allParts[kSmoke], at, kSmokeAmount);
}
} // namespace

void Damageable::onStopNetwork() {
    ParticleManager* particles = ParticleManager::manage;
    // Leaving the game takes every object with it: nothing is shown for that.
    if (!particles || !Network::isActive()) return;
    const bool dead = health.get() < 1;
    if (!Network::isHost() || dead)
        for (const Ref<Object>& point : dropPositions)
            if (point) particles->emitDeathParticle(point->position());
    const vec3 at = object().position();
    if (isVehicle && !myAnimalAi) {
        // A wreck breaks apart all round: at its middle and half a unit out on each side.
        const vec3 ahead = object().forward() * 0.5f, side = object().right() * 0.5f;
        for (const vec3 offset : {vec3(0), ahead, -ahead, side, -side}) smokeAt(*particles, at + offset);
    } else if (dead && get<PickUpAndCarry>()) {
        smokeAt(*particles, at);
    }
}

} // namespace fm
