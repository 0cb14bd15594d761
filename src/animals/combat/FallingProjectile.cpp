// The flight of a hurled rock: up, across, down onto the ground (or into the water, where it sinks at
// once), a moment lying there, then gone; the shadow that shows where it falls; the host's hits.
#include "animals/combat/FallingProjectile.h"

#include "animals/AnimalAI.h"
#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>
#include <glm/geometric.hpp>

namespace fm {

REGISTER_BEHAVIOUR(FallingProjectile)
REGISTER_BEHAVIOUR(FallingProjectileAOE)

namespace {

// With no network running, this peer plays the host's part, so rocks still hurt.
bool onHost() { return !Network::isActive() || Network::isHost(); }

/// The tile under a point by rounding, and whether it lies on the map.
bool tileUnder(vec3 p, ivec2& tile) {
    tile = {math::roundHalfEven(p.x * 0.5f), math::roundHalfEven(p.z * 0.5f)};
    return WorldManager::instance() && WorldManager::isPositionOnMap(tile.x, tile.y);
}

// Covers a fraction of what is left rather than a fixed distance; the clamp keeps a long frame
// from overshooting.
vec3 moveToward(vec3 from, vec3 to, float fraction) { return from + (to - from) * std::clamp(fraction, 0.0f, 1.0f); }

} // namespace

void FallingProjectile::onEnable() {
    if (object().parent()) object().setParent(nullptr);
}

void FallingProjectile::setShotByAnimal(AnimalAI* newShotBy) {
    shotBy = Ref<AnimalAI>(newShotBy);
    // The draws of every rock, in one fixed order, so every peer's volley is the same.
    const float xOffset = Random::range(-15.0f, 15.0f);
    const float zOffset = Random::range(-15.0f, 15.0f);
    const float maxHeight = Random::range(7.0f, 10.0f);
    vec3 randomDir;
    randomDir.x = Random::range(-1.0f, -1.0f);
    randomDir.y = Random::range(-1.0f, -1.0f);
    randomDir.z = Random::range(-1.0f, -1.0f);
    const float randomSpeed = Random::range(8.0f, 16.0f);
    vec3 angles;
    angles.x = Random::range(0.0f, 360.0f);
    angles.y = Random::range(0.0f, 360.0f);
    angles.z = Random::range(0.0f, 360.0f);
    const vec3 start = object().position();
    flyToPos = vec3(start.x + xOffset, start.y, start.z + zOffset);
    if (rockTransform) rockTransform->setRotation(quat(glm::radians(angles)));
    startRoutine(flight(start, maxHeight), "flight");
    startRoutine(spin(randomDir, randomSpeed), "spin");
}

// Climbs, closes in on the landing point, falls, lies still and goes. The climb covers 7 to 10
// units: speed starts at 8 and loses 2 a second, so 7 units take about one second (8 - 1).
Routine FallingProjectile::flight(vec3 startPos, float maxHeight) {
    Object& me = object();
    float riseSpeed = 8;
    while (std::fabs(startPos.y - me.position().y) < maxHeight) {
        const float dt = Time::delta();
        vec3 p = me.position();
        p.y += riseSpeed * dt;
        riseSpeed = std::clamp(riseSpeed - 2 * dt, 2.0f, 8.0f);
        // The target is kept level with the rock, so the drift is sideways only. It starts after a
        // quarter of the climb, at 2 units for a maxHeight of 8.
        flyToPos.y = p.y;
        if (std::fabs(startPos.y - p.y) > maxHeight / 4) p = moveToward(p, flyToPos, 2 * dt);
        me.setPosition(p);
        DoFakeShadow();
        co_await nextFrame();
    }
    // Each 60 Hz frame covers 5% of the gap, which shrinks without quite closing, so 0.25 counts
    // as arrived.
    while (glm::distance(me.position(), flyToPos) > 0.25f) {
        const float dt = Time::delta();
        flyToPos.y = me.position().y + 2 * dt;
        me.setPosition(moveToward(me.position(), flyToPos, 3 * dt));
        DoFakeShadow();
        co_await nextFrame();
    }
    float fallspeed = 0;
    // Fifteen units below the start ends the fall even when no ground was found, for example off
    // the map.
    while (me.position().y > startPos.y - 15) {
        const float dt = Time::delta();
        me.setPosition(me.position() - vec3(0, fallspeed * dt, 0));
        DoFakeShadow();
        fallspeed = std::clamp(fallspeed + 8 * dt, 0.0f, 18.0f);
        co_await nextFrame();
        checkForDamage();
        if (hitGround) break;
    }
    if (skyObject) skyObject->setActive(false);
    if (SoundManager* sounds = SoundManager::Instance; sounds && smashSound)
        sounds->playASoundAtPoint(smashSound.get(), me.position());
    if (hitGroundObject) hitGroundObject->setActive(true);
    // stayOnGroundTime is read again each frame because checkForDamage can set it to 0 and so end
    // the rest early; until then the lying rock can still hurt what touches it.
    for (float groundDelayTimer = 0; groundDelayTimer < stayOnGroundTime; groundDelayTimer += Time::delta()) {
        checkForDamage();
        co_await nextFrame();
    }
    me.destroy();
}

Routine FallingProjectile::spin(vec3 randomDir, float randomSpeed) {
    // Normalising a zero-length vector would give NaN, so that case falls back to the upright
    // axis.
    const vec3 axis = glm::length(randomDir) < 1e-5f ? vec3(0, 1, 0) : glm::normalize(randomDir);
    for (;;) {
        if (rockTransform)
            rockTransform->setRotation(glm::angleAxis(glm::radians(randomSpeed), axis) * rockTransform->rotation());
        co_await nextFrame();
    }
}

void FallingProjectile::DoFakeShadow() {
    if (!fakeShadow) return;
    ivec2 tile;
    const vec3 p = fakeShadow->position();
    // The shadow is pinned 0.1 above the ground of the tile it is over, whatever the rock's
    // height; off the map it is left where it is.
    if (!tileUnder(p, tile)) return;
    fakeShadow->setPosition(
        vec3(p.x, static_cast<float>(WorldManager::instance()->heightMap(tile.x, tile.y)) + 0.1f, p.z));
}

void FallingProjectile::checkForDamage() {
    const vec3 at = object().position();
    if (onHost()) {
        // A body with several colliders in the sphere takes one hit per call.
        std::vector<Damageable*> seen;
        for (Collider* c : Physics::overlapSphere(at, 0.5f, damageLayer)) {
            Damageable* target = c ? c->object().getInParents<Damageable>() : nullptr;
            if (!target || std::find(seen.begin(), seen.end(), target) != seen.end()) continue;
            seen.push_back(target);
            const AnimalAI* animal = target->isAnAnimal();
            // Creatures of the thrower's own kind are spared, the thrower included; once the
            // thrower is gone, no kind is spared.
            if (animal && shotBy && animal->animalId == shotBy->animalId) continue;
            target->attackAndDoDamage(damageOnHit, shotBy ? &shotBy->object() : nullptr, 0);
            if (setFireOnHit) {
                target->setOnFire();
                stayOnGroundTime = 0;
            }
        }
    }
    ivec2 tile;
    const bool onMap = tileUnder(at, tile);
    if (hitGround) {
        // A rock in the water sinks at once.
        if (onMap && WorldManager::instance()->waterMap(tile.x, tile.y)) stayOnGroundTime = 0;
        return;
    }
    // At the top fall speed of 18, a 60 Hz frame drops 0.3, within the ray's 0.35; the height map
    // catches a rock that a longer frame carried below the surface.
    if (Physics::raycast(at, vec3(0, -1, 0), 0.35f, smashWhenHitLayer) ||
        (onMap && at.y <= static_cast<float>(WorldManager::instance()->heightMap(tile.x, tile.y))))
        hitGround = true;
}

void FallingProjectileAOE::setUpAndFire(AnimalAI* shotby, std::int32_t randomSeed) {
    // Must come before the first draw: the rocks draw in list order, so the same seed and list
    // give the same volley.
    Random::seed(randomSeed);
    for (const Ref<FallingProjectile>& rock : falling) {
        if (!rock) continue;
        rock->setShotByAnimal(shotby);
        // Each rock is detached before the holder is destroyed below, so it flies on without it.
        rock->object().setParent(nullptr);
    }
    object().destroy();
}

} // namespace fm
