/*
 * Drives a meteor on the host from a random start to a chosen landing spot, then waits for its
 * rock to be taken or the day to change. onStartServer starts flight() only if SetRandomPosition
 * found a course. flight() moves the object, announces the landing, spawns the rock, announces the
 * fade and destroys the object, in that order. The two remote calls run the local effects, while
 * onFrame matches sound and particles to the camera.
 */
#include "world/hazards/MeteorMoves.h"

#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/net/Network.h"
#include "engine/render/Camera.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "interaction/carry/PickUpAndCarry.h"
#include "multiplayer/sharing/NetworkMapSharer.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "world/grid/WorldManager.h"
#include "world/objects/TileObjectSettings.h"

#include <limits>

namespace fm {

REGISTER_BEHAVIOUR(MeteorMoves)

namespace {
constexpr int kMostTries = 4000;
/// How far a taken rock has moved from where it fell.
constexpr float kTakenAt = 0.5f;
// Must stay longer than the two seconds fadeLight() takes, or the object would be destroyed with
// its light still glowing.
constexpr double kLingerSeconds = 5;

/// The ground under a world point, or far below when it is off the map.
float groundUnder(vec3 p) {
    const WorldManager* w = WorldManager::instance();
    const int x = math::roundHalfEven(p.x * 0.5f), y = math::roundHalfEven(p.z * 0.5f);
    // Minus infinity keeps the height test in flight() true, so a meteor off the map flies on and
    // does not land there.
    if (!w || !WorldManager::isPositionOnMap(x, y)) return -std::numeric_limits<float>::infinity();
    return static_cast<float>(w->heightMap(x, y));
}

// Without a camera the distance is 0, which callers treat as close.
float cameraDistance(vec3 p) {
    const Camera* eye = Camera::main();
    return eye ? glm::length(eye->object().position() - p) : 0;
}
} // namespace

void NetworkMapSharer::SpawnMeteor() {
    if (!Network::isHost()) return;
    // This position is only a holding place: SetRandomPosition replaces it with a start at height
    // 200.
    Network::spawnNew("FallingMeteor", vec3(1000, 5000, 1000), quat(1, 0, 0, 0));
}

// An id of -1 is an empty tile and passes; other negative or unknown ids are refused.
bool MeteorMoves::tileIsEmptyOrHasGrass(int x, int y) {
    const WorldManager* w = WorldManager::instance();
    if (!w || !WorldManager::isPositionOnMap(x, y) || w->waterMap(x, y)) return false;
    const int id = w->onTileMap(x, y);
    if (id == -1) return true;
    return id >= 0 && w->validObjectId(id) && w->allObjectSettings[static_cast<std::size_t>(id)].isGrass;
}

// Draws until a block of two by two tiles is free, and gives up after 4000 failures. On failure it
// destroys the object itself, so the caller must not start the flight.
bool MeteorMoves::SetRandomPosition() {
    const WorldManager* w = WorldManager::instance();
    if (!w) return false;
    for (int failures = 0;;) {
        const int a = Random::range(200, 800);
        const int b = Random::range(200, 800);
        if (tileIsEmptyOrHasGrass(a, b) && tileIsEmptyOrHasGrass(a + 1, b) && tileIsEmptyOrHasGrass(a, b + 1) &&
            tileIsEmptyOrHasGrass(a + 1, b + 1)) {
            const int x = Random::range(200, 1800);
            const int z = Random::range(200, 1800);
            object().setPosition(vec3(x, 200, z));
            // Tiles are doubled into world units: tile (300, 450) at height 2 gives the target
            // (600, 2, 900). Facing it here matters because flight() only ever moves along
            // forward().
            object().lookAt(vec3(2 * a, w->heightMap(a, b), 2 * b));
            return true;
        }
        if (++failures >= kMostTries) {
            log::error("Tried location for meteor 4000 times");
            log::error("No location found for meteor, so it was destroyed");
            Network::destroy(object());
            return false;
        }
    }
}

void MeteorMoves::onStartServer() {
    if (SetRandomPosition()) startRoutine(flight(), "flight");
}

Routine MeteorMoves::flight() {
    const WorldManager* w = WorldManager::instance();
    const int currentDay = w ? w->day : 0;
    // Looks the world up afresh on each call, so a world that has gone counts as a changed day.
    const auto sameDay = [&] { return WorldManager::instance() && WorldManager::instance()->day == currentDay; };
    while (object().position().y > groundUnder(object().position())) {
        // A day change in mid-air skips the landing altogether: no burst and no rock, just a pause
        // before removal.
        if (!sameDay()) {
            co_await seconds(kLingerSeconds);
            Network::destroy(object());
            co_return;
        }
        object().setPosition(object().position() + object().forward() * (speed * Time::delta()));
        co_await nextFrame();
    }
    grounded = true;
    RPCPlayLandedExplosion();
    vec3 at = object().position();
    // The last step can end below the surface, as a frame of 0.05 s covers 0.75 units, so the
    // height is set back to the ground before the rock is placed.
    at.y = groundUnder(at);
    object().setPosition(at);
    if (NetworkMapSharer* sharer = NetworkMapSharer::Instance) {
        myCarry = Ref<PickUpAndCarry>(sharer->spawnACarryable(meteoriteCarryable, at, true));
        // The rock's own position is the reference for telling whether it was moved. If none was
        // spawned, the wait below ends at once and the fade follows.
        if (myCarry) checkClosePosition = myCarry->object().position();
    }
    while (sameDay() && myCarry && glm::length(myCarry->object().position() - checkClosePosition) < kTakenAt)
        co_await nextFrame();
    // A rock left lying when the day turns goes with the night.
    if (!sameDay() && myCarry && glm::length(myCarry->object().position() - checkClosePosition) < kTakenAt)
        Network::destroy(myCarry->object());
    RpcFadeOutLight();
    co_await seconds(kLingerSeconds);
    Network::destroy(object());
}

void MeteorMoves::onLandedExplosion() {
    // Both bursts are emitted on each peer, and onFrame shows the one that suits the camera's
    // distance.
    if (closeHitGroundPartRen) closeHitGroundPartRen->emit(120);
    if (farHitGroundPartRen) farHitGroundPartRen->emit(20);
    if (farPartRen) farPartRen->stop();
    if (closePartRen) closePartRen->stop();
    if (fakeRock) fakeRock->setActive(false);
    const bool close = cameraDistance(object().position()) < closeRange;
    if (SoundManager* sounds = SoundManager::Instance)
        if (ASound* thud = sounds->find(close ? meteorHitsClose : meteorHitsFar)) sounds->play2DSound(thud);
    if (CameraController::control) CameraController::control->shakeScreen(close ? 0.3f : 0.15f);
}

void MeteorMoves::onFadeOutLight() { startRoutine(fadeLight(), "fadeLight"); }

Routine MeteorMoves::fadeLight() {
    // Advancing by half the frame time makes the fade last two seconds. Halfway, at t = 0.5,
    // intensity is 1.5 and range 7.5.
    for (float t = 0; t < 1; t += Time::delta() / 2) {
        if (groundLight) {
            groundLight->intensity = 3 - 3 * t;
            groundLight->range = 15 - 15 * t;
        }
        co_await nextFrame();
    }
    // The last t written in the loop is below 1, so a faint glow would remain without this.
    if (groundLight) groundLight->intensity = 0;
}

void MeteorMoves::onFrame() {
    if (meteorSound && SoundManager::Instance)
        meteorSound->volume = SoundManager::Instance->GetGlobalSoundVolume() * 0.4f;
    const vec3 p = object().position();
    const bool close = cameraDistance(p) < closeRange;
    if (closeHitGroundPartRen) closeHitGroundPartRen->visible = close;
    if (farHitGroundPartRen) farHitGroundPartRen->visible = !close;
    // A jump of the shared position would draw a streak across the sky: start the trails afresh.
    if (glm::length(p - lastPos) > 25)
        for (ParticleSystem* trail : {farPartRen.get(), closePartRen.get()})
            if (trail) {
                // Switching off and on restarts the trail. lastPos begins at the origin, so the
                // first frame of a meteor further than 25 units from there counts as a jump too.
                trail->object().setActive(false);
                trail->object().setActive(true);
            }
    lastPos = p;
}

} // namespace fm
