/*
 * Carries a set charge from landing to removal through coroutines started in onStartClient.
 * takeTile fixes the tile and floor height once, fallStep lowers the object during the countdown,
 * and the blast then spreads outward in short timed steps from the centre tile to the far corners.
 * Effects run on each peer, while damage, tile changes and the final removal sit behind onHost().
 * blowUpPos reads heights from the map at the time of each call, so the order of the rings
 * matters.
 */
#include "world/hazards/BombExplodes.h"

#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <algorithm>
#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(BombExplodes)

namespace {
constexpr float kKnockBack = 2.5f;
constexpr int kSmokeEffect = 3;
const ivec2 kOrthogonal[] = {{1, 0}, {-1, 0}, {0, 1}, {0, -1}};
const ivec2 kDiagonal[] = {{1, 1}, {-1, -1}, {-1, 1}, {1, -1}};
const ivec2 kCorners[] = {{2, 2}, {-2, -2}, {-2, 2}, {2, -2}};
// World offsets, unlike the tile offsets above: 2 units make one tile, so these are the centres of
// the four adjoining tiles.
const vec3 kSides[] = {{-2, 0, 0}, {2, 0, 0}, {0, 0, 2}, {0, 0, -2}};

// With no network running the local game counts as host, so an offline blast still does damage and
// removes its object.
bool onHost() { return !Network::isActive() || Network::isHost(); }

void emitNumbered(int effect, vec3 at, int amount) {
    ParticleManager* particles = ParticleManager::manage;
    if (!particles || effect < 0 || effect >= static_cast<int>(particles->allParts.size())) return;
    particles->emitParticleAtPosition(particles->allParts[static_cast<std::size_t>(effect)], at, amount);
}
} // namespace

// False means either an empty tile or something unbreakable, so blowUpPos must tell the two apart
// itself. Objects covering several tiles are refused even when they are wood or stone.
bool BombExplodes::shouldDestroyOnTile(int x, int y) {
    const WorldManager* w = WorldManager::instance();
    if (!w || !WorldManager::isPositionOnMap(x, y)) return false;
    const int id = w->onTileMap(x, y);
    if (id < 0 || !w->validObjectId(id)) return false;
    const TileObjectSettings& s = w->allObjectSettings[static_cast<std::size_t>(id)];
    return !s.isMultiTileObject && (s.isWood || s.isHardWood || s.isSmallPlant || s.isStone || s.isHardStone);
}

// With ignoreHeight set the ground is left alone and only the object is cleared. Otherwise the
// tile sinks one step if it lies within one step of the centre: with the centre at 3, a tile at 4
// is lowered, while one at 5 loses its object but keeps its height.
void BombExplodes::blowUpPos(int xPos, int yPos, int xdif, int yDif, bool ignoreHeight) {
    WorldManager* w = WorldManager::instance();
    NetworkMapSharer* sharer = NetworkMapSharer::Instance;
    const int x = xPos + xdif, y = yPos + yDif;
    if (!w || !sharer || !WorldManager::isPositionOnMap(x, y)) return;
    // Something a blast does not break shields its tile, ground and all.
    const bool breakable = shouldDestroyOnTile(x, y);
    if (!breakable && w->onTileMap(x, y) != -1) return;
    if (breakable) sharer->RpcUpdateOnTileObject(-1, x, y);
    // Only the offset tile was checked above, so the centre needs its own bounds check before its
    // height is read.
    if (ignoreHeight || !WorldManager::isPositionOnMap(xPos, yPos)) return;
    if (std::abs(w->heightMap(xPos, yPos) - w->heightMap(x, y)) <= 1) sharer->changeTileHeight(-1, x, y, kNoConnection);
}

// Falls linearly with distance: at 5 units it gives 0.75 - 0.2 = 0.55. The inner min keeps the
// result from going negative further out.
float BombExplodes::shakeAt(float distance) { return 0.75f - std::min(distance / 25.0f, 0.75f); }

void BombExplodes::onStartClient() {
    takeTile();
    startRoutine(isToadBomb ? toadFuse() : fuse(), "fuse");
}

// Halving a world coordinate and rounding gives the tile, so x = 7.2 becomes 3.6 and then tile 4.
// The blast later uses this stored tile and does not work it out again. Off the map the floor is
// taken as -2.
void BombExplodes::takeTile() {
    const vec3 p = object().position();
    xPos_ = math::roundHalfEven(p.x * 0.5f);
    yPos_ = math::roundHalfEven(p.z * 0.5f);
    const WorldManager* w = WorldManager::instance();
    fallToHeight_ = w && WorldManager::isPositionOnMap(xPos_, yPos_) ? w->heightMap(xPos_, yPos_) : -2;
    fallSpeed_ = 9;
}

// Returns false once the charge rests on the stored height or on a collider just below it. Speed
// eases from 9 towards 15: a step of 0.1 s blends by 0.2 and gives 10.2. The clamp stops a long
// frame from overshooting 15.
bool BombExplodes::fallStep(float dt) {
    const vec3 p = object().position();
    if (p.y <= static_cast<float>(fallToHeight_)) return false;
    if (Physics::raycast(p - vec3(0, 0.1f, 0), vec3(0, -1, 0), 0.12f, landOnMask, Triggers::Ignore)) return false;
    object().setPosition(p - vec3(0, fallSpeed_ * dt, 0));
    fallSpeed_ += (15 - fallSpeed_) * std::clamp(dt * 2, 0.0f, 1.0f);
    return true;
}

Routine BombExplodes::flash() {
    if (!explosionLight) co_return;
    explosionLight->object().setActive(true);
    // The light is tested again after each wait because it may have gone in the meantime.
    // Intensity drops by 15 a second, so a light of 30 takes two seconds.
    while (explosionLight && explosionLight->intensity > 0) {
        explosionLight->intensity -= 15 * Time::delta();
        co_await nextFrame();
    }
}

void BombExplodes::burstAt(vec3 at, int sparks, int smoke) {
    if (ParticleManager* particles = ParticleManager::manage) {
        particles->emitAttackParticle(at, sparks);
        particles->emitRedAttackParticle(at, sparks);
    }
    emitNumbered(kSmokeEffect, at, smoke);
}

Routine BombExplodes::fuse() {
    // The fall runs inside the countdown, so the charge goes off on time even if it is still in
    // the air.
    for (float left = fuseSeconds; left > 0; left -= Time::delta()) {
        fallStep(Time::delta());
        co_await nextFrame();
    }
    // Kept once, so the bursts and damage after the waits all use the same point.
    particlePos_ = object().position();
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* boom = sounds->find(bombExplodesSound)) sounds->playASoundAtPoint(boom, particlePos_);
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->explosion)
        particles->emitParticleAtPosition(particles->explosion, particlePos_, 60);
    if (const Camera* eye = Camera::main(); eye && CameraController::control) {
        const float trauma = shakeAt(glm::length(eye->object().position() - particlePos_));
        if (trauma > 0) CameraController::control->shakeScreen(trauma);
    }
    // Runs as its own routine so that the fading light does not hold up the rings below.
    startRoutine(flash(), "flash");
    if (hideOnExplode) hideOnExplode->setActive(false);
    if (onHost()) {
        blowUpPos(xPos_, yPos_, 0, 0, false);
        // The sphere is centred 1.5 below the charge, so its radius of 4 reaches about 3.7 units
        // sideways at the charge's own height. Colliders may sit on child objects, hence the
        // search through the parents.
        for (Collider* c : Physics::overlapSphere(particlePos_ - vec3(0, 1.5f, 0), reach, damageLayer)) {
            if (!c) continue;
            Damageable* hurt = c->object().getInParents<Damageable>();
            if (!hurt) continue;
            hurt->attackAndDoDamage(damage, &object(), kKnockBack);
            hurt->setOnFire();
        }
    }
    burstAt(particlePos_, 50, 50);
    co_await seconds(0.05);
    for (const vec3& side : kSides) burstAt(particlePos_ + side, 25, 0);
    if (onHost()) {
        for (const ivec2& d : kOrthogonal) blowUpPos(xPos_, yPos_, d.x, d.y, false);
        co_await nextFrame();
        for (const ivec2& d : kDiagonal) blowUpPos(xPos_, yPos_, d.x, d.y, false);
        co_await nextFrame();
        // These tiles lie two steps out diagonally and lose only their objects. With the centre
        // and the two inner rings, 13 tiles are tried, of which at most nine are lowered.
        for (const ivec2& d : kCorners) blowUpPos(xPos_, yPos_, d.x, d.y, true);
    }
    co_await seconds(0.05);
    if (hideOnExplode) hideOnExplode->setActive(false);
    for (int pass = 0; pass < 2; ++pass)
        for (const vec3& side : kSides) emitNumbered(kSmokeEffect, particlePos_ + side, 5);
    if (!onHost()) co_return;
    // A peer starts its fuse when the object appears there, so one running slightly late has this
    // half second before the shared object is removed.
    co_await seconds(0.5);
    Network::destroy(object());
}

// Shares the countdown and fall with fuse() but calls neither blowUpPos nor any damage, and does
// not shake the camera.
Routine BombExplodes::toadFuse() {
    for (float left = fuseSeconds; left > 0; left -= Time::delta()) {
        fallStep(Time::delta());
        co_await nextFrame();
    }
    startRoutine(flash(), "flash");
    if (hideOnExplode) hideOnExplode->setActive(false);
    const vec3 at = object().position();
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* pop = sounds->find(bombExplodesSound)) sounds->playASoundAtPoint(pop, at);
    if (ParticleManager* particles = ParticleManager::manage; particles && particles->toadSplosion)
        particles->emitParticleAtPosition(particles->toadSplosion, at, 80);
    if (const Object* effect = toadBombEffect.empty() ? nullptr : Scene::current().findTemplate(toadBombEffect)) {
        // Made through the scene and not the network, so each peer creates its own copy.
        Object* made = Scene::current().instantiate(*effect, at, quat(1, 0, 0, 0));
        made->setActive(true);
        if (ParticleSystem* burst = made->getInChildren<ParticleSystem>()) burst->emit(80);
    }
    if (!onHost()) co_return;
    co_await seconds(0.5);
    Network::destroy(object());
}

} // namespace fm
