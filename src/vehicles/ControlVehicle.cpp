/*
 * Each physics step refreshes the ground flags and water damage on every copy, then goes on only
 * where there is authority. There `drivenStep` or `idleStep` settles the signed `speed` and the
 * travel direction, `level` rights the body, and the end of `onPhysicsStep` turns speed and
 * direction into the body's velocity. The order matters, because the steps in between only change
 * `speed`, and the velocity written last is what moves the vehicle over the ground. A jump runs
 * beside this as a routine, sharing `inJump` and `grounded` with the step. Boost state and hits on
 * others go to the host as commands.
 */
#include "vehicles/ControlVehicle.h"

#include "animals/combat/Damageable.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/net/Network.h"
#include "engine/net/NetworkIdentity.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "input/InputMaster.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "vehicles/Vehicle.h"
#include "vehicles/VehicleHitBox.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
constexpr float kDeadZone = 0.4f;
constexpr float kProbeRadius = 0.2f;
// Reach of the wall and damage rays, and also how far ahead a boat looks for shore.
constexpr float kWallProbe = 0.35f;
constexpr float kStepLift = 8;
/// Height at or under which a vehicle over water wears itself out.
constexpr float kDrownHeight = -1;
constexpr float kLostBelow = -20;
// An index into the particle list, which is why `onDestroy` checks the list's length before using
// it.
constexpr int kPuffEffect = 3;

// Euler angles may come back as 0 to 360, so a nose tilted the other way reads 350; this makes it
// -10.
float signedPitch(const quat& q) {
    float pitch = math::eulerAngles(q).x;
    if (pitch > 180) pitch -= 360;
    return pitch;
}

// Tiles are 2 units wide and centred on even coordinates: x = 5.2 gives 2.6 and so tile 3. Exact
// halves go to the even tile, so x = 5 gives 2.
ivec2 nearestTile(vec3 at) { return {math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2)}; }
} // namespace

float ControlVehicle::steeringFromStick(float x) {
    const float a = std::abs(x);
    if (a < kDeadZone) return 0;
    return std::copysign((std::min(a, 1.0f) - kDeadZone) / (1 - kDeadZone), x);
}

// With a top speed of 8 the vehicle must be moving forward at 1 or more. Reversing never climbs,
// since its speed is negative, and a ledge of exactly 1 is already too high.
bool ControlVehicle::climbsLedge(float ledgeHeight, float movingSpeed, float top) {
    return movingSpeed >= top * 0.125f && ledgeHeight > 0 && ledgeHeight < 1;
}

void ControlVehicle::onCreate() {
    myVehicle = object().get<Vehicle>();
    forwardDir = object().forward();
}

void ControlVehicle::onStartClient() { forwardDir = object().forward(); }

void ControlVehicle::onAuthorityGained() {
    // The way of travel starts along the facing: a vehicle set down turned round rolls forward.
    forwardDir = object().forward();
    // Leftover speed and smoothing velocity from an earlier spell of authority would otherwise
    // carry into the new one.
    speed = 0;
    vel = 0;
}

void ControlVehicle::onDestroy() {
    if (!ParticleManager::manage || ParticleManager::manage->allParts.size() <= kPuffEffect) return;
    for (const Ref<Object>& point : groundedCheckPos)
        if (point)
            ParticleManager::manage->emitParticleAtPosition(ParticleManager::manage->allParts[kPuffEffect],
                                                            point->position(), 25);
}

void ControlVehicle::hostSetCurrentlyBoosting(bool isBoosting) { currentlyBoosting = isBoosting; }

void ControlVehicle::hostDoDamageWhenHit(std::uint32_t netId, std::int32_t damageAmount) {
    // Only the two amounts the front probe sends, and only to something that can be hurt.
    if (damageAmount != 0 && damageAmount != 3) return;
    NetworkIdentity* hit = Network::find(netId);
    Damageable* health = hit ? hit->object().get<Damageable>() : nullptr;
    if (!health) return;
    health->attackAndDoDamage(damageAmount, &object(), 8);
}

// Without a camera controller everything counts as near, so the ground probes still run.
bool ControlVehicle::withinCamera(float distance) const {
    const CameraController* cam = CameraController::control;
    return !cam || glm::length(cam->object().position() - object().position()) <= distance;
}

// An empty list falls back to the vehicle's own position, while a list holding only missing points
// finds nothing.
bool ControlVehicle::probe(const std::vector<Ref<Object>>& points, unsigned mask) const {
    if (points.empty()) return Physics::checkSphere(object().position(), kProbeRadius, mask, Triggers::Ignore);
    for (const Ref<Object>& point : points)
        if (point && Physics::checkSphere(point->position(), kProbeRadius, mask, Triggers::Ignore)) return true;
    return false;
}

void ControlVehicle::onPhysicsStep() {
    const float step = Time::fixedDelta();
    waterDamage();
    const float near = NetworkNavMesh::nav ? NetworkNavMesh::nav->animalDistance : 80;
    // Far from the camera the probes are skipped: the vehicle is taken as grounded, and the
    // slow-surface flag below keeps its last value.
    grounded = withinCamera(near) ? probe(groundedCheckPos, canJumpLayer) : true;
    if (useSlowDownMask && withinCamera(near)) {
        const bool was = isOnSlowDownLayer;
        isOnSlowDownLayer = probe(slowDownGroundedCheck, slowDownMask);
        // Applies only on the step that enters the surface. With a top speed of 8 and a divisor of
        // 10, a speed of 6 drops to 0.8 at once, and a reversing vehicle stops.
        if (!was && isOnSlowDownLayer && instantSlowSpeedOnEnter)
            speed = std::clamp(speed, 0.0f, maxSpeed / slowDownDividedBy);
    }
    if (!hasAuthority() || !myVehicle) return;
    rescueFromBelow();
    if (myVehicle->hasDriver() && myVehicle->mountingAnimationComplete)
        drivenStep(step);
    else
        idleStep(step);
    level(step);
    Rigidbody* body = myVehicle->myRig.get();
    if (!body || body->kinematic) return;
    // The travel is the body's own ground velocity, so it slides along what it meets instead of
    // being held back by the ground's grip; the fall is left to gravity.
    const vec3 travel = forwardDir * speed;
    // On the ground the fall it gathered would only press it into the grass and drag on it.
    float fall = body->velocity().y;
    // A gathered fall of -6 becomes -0.5. A jump is exempt, as it begins while the ground flag may
    // still be set.
    if (grounded && !inJump) fall = std::clamp(fall, -0.5f, 0.5f);
    // A flyer in the air holds its height; `fly` moves it up and down by position instead of
    // velocity.
    if (canFly && !grounded) fall = 0;
    body->setVelocity(vec3(travel.x, fall, travel.z));
    // The lift ends by itself once the vehicle is level with the tile ahead, because
    // `beingPushedUp` then sees no ledge.
    if (beingPushedUp()) body->movePosition(body->position() + object().up() * kStepLift * step);
}

// Runs on every copy, so each one shows the splash, but only the host deals the damage.
void ControlVehicle::waterDamage() {
    if (!myVehicle || !myVehicle->damageWhenUnderWater) return;
    const vec3 at = object().position();
    if (at.y > kDrownHeight) return;
    const ivec2 tile = Vehicle::truncatedTile(at);
    const WorldManager* world = WorldManager::instance();
    // With no world, or off the map, the place counts as water, so a vehicle that sinks past the
    // edge is worn out too.
    const bool water = !world || !WorldManager::isPositionOnMap(tile.x, tile.y) || world->waterMap(tile.x, tile.y);
    if (!water) return;
    if (Network::isHost()) myVehicle->damageWhenUnderWater->attackAndDoDamage(100, nullptr, 0);
    if (ParticleManager::manage) ParticleManager::manage->bigSplash(object(), 5, 0.61f);
}

void ControlVehicle::rescueFromBelow() {
    vec3 at = object().position();
    if (at.y >= kLostBelow) return;
    const ivec2 tile = nearestTile(at);
    const WorldManager* world = WorldManager::instance();
    at.y = world && WorldManager::isPositionOnMap(tile.x, tile.y) ? static_cast<float>(world->heightMap(tile.x, tile.y))
                                                                  : Vehicle::floatHeight;
    // The fall speed is cleared, or the vehicle would go on dropping at the same pace from its new
    // place. Body and object both get the position so that they agree.
    if (Rigidbody* body = myVehicle->myRig.get()) {
        body->setVelocity(vec3(0));
        body->teleport(at);
    }
    object().setPosition(at);
}

// `boost` calls this every step, so the command goes out only on a change. Setting the local value
// at once keeps the next step from sending it again.
void ControlVehicle::setBoosting(bool on) {
    if (currentlyBoosting.get() == on) return;
    CmdSetCurrentlyBoosting(on);
    currentlyBoosting = on;
}

// Adjusts the caller's throttle, top speed and acceleration for this step. Holding the button with
// fuel left boosts, holding it with an empty tank drives normally, and letting go lets the tank
// recover.
void ControlVehicle::boost(float step, float& throttle, float& top, float& accel) {
    const InputMaster* in = InputMaster::input;
    const bool held = in && in->VehicleUseHeld();
    if (held && boostAmount > 0) {
        // The top speed factor goes from 1 to 1.5 in a quarter of a second and the acceleration
        // factor from 1 to 3 in 0.4 seconds, so a top speed of 8 builds to 12.
        topBoostSpeed = std::clamp(topBoostSpeed + 2 * step, 1.0f, 1.5f);
        boostAcceleration = std::clamp(boostAcceleration + 5 * step, 1.0f, 3.0f);
        accel = acceleration * boostAcceleration;
        top = maxSpeed * topBoostSpeed;
        boostAmount = std::clamp(boostAmount - step, 0.0f, 2.0f);
        boostRecovery = 0;
        setBoosting(true);
        throttle = 1;
    } else if (held) {
        setBoosting(false);
        topBoostSpeed = 1;
        // Holding the button on an empty tank keeps the recovery time at zero, so refilling cannot
        // start until it is released.
        boostRecovery = 0;
        boostAcceleration = 1;
    } else {
        boostAcceleration = 1;
        topBoostSpeed = 1;
        top = std::clamp(maxSpeed - step, 0.0f, maxSpeed);
        // After a release the tank waits until a full second has built up, then gains one second
        // of boost per second: an empty tank is full about three seconds later.
        if (boostRecovery < 1)
            boostRecovery = std::clamp(boostRecovery + step, 0.0f, 2.0f);
        else
            boostAmount = std::clamp(boostAmount + step, 0.0f, 2.0f);
        setBoosting(false);
    }
}

void ControlVehicle::drivenStep(float step) {
    const InputMaster* in = InputMaster::input;
    const float steer = steeringFromStick(in ? in->getLeftStick().x : 0);
    float throttle = in ? in->VehicleAccelerate() : 0;
    float top = maxSpeed, accel = acceleration;
    if (hasBoost) boost(step, throttle, top, accel);
    // Comes after `boost`, which may have set the throttle to 1. A vehicle that cannot reverse
    // gets a lower limit of 0, and otherwise a full -1 becomes -0.25 with the default limit.
    throttle = std::clamp(throttle, canReverse ? reverseSpeedClamp0to1 : 0.0f, 1.0f);
    // An obstacle right ahead takes away forward throttle only, so the driver can still back off.
    if (collisionCheckPos && Physics::raycast(collisionCheckPos->position(), collisionCheckPos->forward(), 0.25f,
                                              canJumpLayer, Triggers::Ignore))
        throttle = std::clamp(throttle, -2.0f, 0.0f);
    // Full control needs ground for a ground vehicle and air for a flyer. An active boost raises
    // `top` over `maxSpeed` and so gives control in either place.
    const bool control = (grounded && !canFly) || (!grounded && canFly) || top > maxSpeed;
    if (control) {
        // Throttling backwards while still rolling forward acts as a brake, three times quicker:
        // with an acceleration of 1 the smoothing time is 0.67 seconds instead of 2.
        const float smoothing = throttle < 0 && speed > 0.1f ? 2 / (accel * 3) : 2 / accel;
        speed = math::smoothDamp(speed, top * throttle, vel, smoothing, step);
        // The travel direction closes on the facing gradually, which makes the vehicle drift
        // through turns.
        forwardDir += (object().forward() - forwardDir) * std::clamp(3 * step, 0.0f, 1.0f);
    } else if (isOnSlowDownLayer) {
        forwardDir += (object().forward() - forwardDir) * std::clamp(step, 0.0f, 1.0f);
        const float smoothing = instantSlowSpeedOnEnter ? 2 / accel : 2 / slowDownSpeed;
        speed = math::smoothDamp(speed, top * throttle / slowDownDividedBy, vel, smoothing, step);
    } else {
        // Without control the speed fades slowly towards almost nothing, and the travel direction
        // stays as it was, so turning in the air does not change the path.
        speed = math::smoothDamp(speed, throttle * 0.25f, vel, 2, step);
    }
    // Must run before the bounce below, which changes the speed that sets the damage: a hit at 8
    // counts as fast, but after the bounce the speed would be -4.
    damageProbe();
    if (!beingPushedUp()) {
        // A front hit at 6 rebounds at -3. Testing the sign of the speed keeps the same wall from
        // flipping it again while the vehicle backs away.
        if (speed > 0 && wallCheckerTouching()) {
            if (speed >= top * 0.5f && SoundManager::Instance)
                SoundManager::Instance->playASoundAtPoint(SoundManager::Instance->sounds.vehicleKnockBack.get(),
                                                          object().position());
            speed = -speed * 0.5f;
        } else if (speed < 0 && wallCheckerBackTouching()) {
            speed = -speed * 0.5f;
        }
    }
    float turn = steer;
    if (throttle < 0 && turningReversedWhenBackwards && speed < -0.1f) turn = -turn;
    // Despite the flag's name, reversing turns as well, since the size of the speed counts: 4 out
    // of 8 turns at half rate, and a boost to 12 at one and a half times.
    float k = onlyTurnIfMovingForward ? std::abs(speed) / maxSpeed : 1.0f;
    if (!grounded && isOnSlowDownLayer) k *= 0.25f;
    turnBy(turn * turnSpeed * k * step);
    if (canFly) {
        fly(step);
    } else if (canJump && in && in->Jump() && !inJump && grounded) {
        // Set before the routine starts, so the next step cannot begin a second jump.
        inJump = true;
        startRoutine(jumpFeel(), "jumpFeel");
    }
}

// Without a driver the vehicle rolls to a stop, still rebounding from walls in front; the
// smoothing time is 1.5 seconds at an acceleration of 1.
void ControlVehicle::idleStep(float step) {
    if (wallCheckerTouching() && !beingPushedUp() && speed > 0) {
        if (speed >= maxSpeed * 0.5f && SoundManager::Instance)
            SoundManager::Instance->playASoundAtPoint(SoundManager::Instance->sounds.vehicleKnockBack.get(),
                                                      object().position());
        speed = -speed * 0.5f;
    }
    speed = math::smoothDamp(speed, 0, vel, 1.5f / acceleration, step);
}

void ControlVehicle::damageProbe() {
    if (!wallChecker || !damagedObjectsOnCollision) return;
    RaycastHit hit;
    if (!Physics::raycast(wallChecker->position(), wallChecker->forward(), hit, kWallProbe, doesDamageLayer,
                          Triggers::Ignore))
        return;
    Damageable* health = hit.owner<Damageable>();
    if (!health || !health->isSpawned()) return;
    // Sent on every driven step in which the ray still meets the target. With a top speed of 8, a
    // speed of 6 or more sends 3.
    CmdDoDamageWhenHit(health->netId(), speed >= maxSpeed * 0.75f ? 3 : 0);
}

void ControlVehicle::fly(float step) {
    Rigidbody* body = myVehicle->myRig.get();
    if (!body) return;
    body->useGravity = grounded;
    // Clears the whole velocity, but travel is not lost: `onPhysicsStep` writes the horizontal
    // part again afterwards.
    if (!grounded) body->setVelocity(vec3(0));
    const InputMaster* in = InputMaster::input;
    float target = 0;
    // Climbing wins when both directions are held.
    if (in && (in->JumpHeld() || in->VehicleUseHeld()))
        target = 6;
    else if (in && in->VehicleInteractHeld())
        target = -6;
    flyingSpeed += (target - flyingSpeed) * std::clamp(step, 0.0f, 1.0f);
    // Easing towards zero would never quite arrive, so a tiny remainder is dropped and the hover
    // becomes still.
    if (flyingSpeed != 0 && std::abs(flyingSpeed) < 0.05f) flyingSpeed = 0;
    // The ceiling blocks climbing only; sinking from above it still works.
    if (flyingSpeed > 0 && object().position().y >= flyCeiling) return;
    body->movePosition(body->position() + object().up() * flyingSpeed * step);
}

// Works in two stages and keeps the heading: roll is removed almost at once (fully with a step of
// 0.02 seconds), then pitch eases more slowly towards the ramp's tilt, or to flat elsewhere.
void ControlVehicle::level(float step) {
    const quat now = bodyRotation();
    const vec3 e = math::eulerAngles(now);
    quat r = glm::slerp(now, math::euler(e.x, e.y, 0), std::clamp(step * 50, 0.0f, 1.0f));
    const float yaw = math::eulerAngles(r).y;
    r = glm::slerp(r, math::euler(tiltXAxis(), yaw, 0), std::clamp(step * 8, 0.0f, 1.0f));
    setBodyRotation(r);
}

quat ControlVehicle::bodyRotation() const {
    const Rigidbody* body = myVehicle ? myVehicle->myRig.get() : nullptr;
    return body && !body->kinematic ? body->rotation() : object().rotation();
}

void ControlVehicle::setBodyRotation(quat r) {
    // A live body is turned through the physics, so the turn never pulls it back to the pose drawn
    // between steps.
    Rigidbody* body = myVehicle ? myVehicle->myRig.get() : nullptr;
    if (body && !body->kinematic)
        body->moveRotation(r);
    else
        object().setRotation(r);
}

void ControlVehicle::turnBy(float degrees) {
    setBodyRotation(glm::angleAxis(glm::radians(degrees), kUp) * bodyRotation());
}

bool ControlVehicle::ownPart(const RaycastHit& hit) const {
    // The vehicle's own body and boxes, and its detached hit box, are never walls to it.
    if (hit.object && hit.object->isDescendantOf(&object())) return true;
    const VehicleHitBox* box = hit.owner<VehicleHitBox>();
    return box && box->connectedTo.get() == myVehicle.get();
}

// Only a dry tile on the map is shore; off the map counts as open water, as it does in
// `waterDamage`.
bool ControlVehicle::shoreAt(vec3 point) const {
    if (!staysOnWater) return false;
    const WorldManager* world = WorldManager::instance();
    const ivec2 tile = Vehicle::truncatedTile(point);
    return world && WorldManager::isPositionOnMap(tile.x, tile.y) && !world->waterMap(tile.x, tile.y);
}

bool ControlVehicle::wallCheckerTouching() const {
    const auto touches = [this](const Object* point) {
        if (!point) return false;
        if (shoreAt(point->position() + point->forward() * kWallProbe)) return true;
        vec3 dir = point->forward();
        // Flattening the ray keeps a probe on a tilted nose from taking the ground ahead for a
        // wall. One pointing straight up or down has no direction left and is skipped, as it could
        // not be normalised.
        dir.y = 0;
        if (glm::length(dir) < 1e-5f) return false;
        RaycastHit hit;
        if (!Physics::raycast(point->position(), glm::normalize(dir), hit, kWallProbe, wallCheckerLayers,
                              Triggers::Ignore))
            return false;
        return !ownPart(hit);
    };
    if (touches(wallChecker.get())) return true;
    return std::any_of(wallCheckers.begin(), wallCheckers.end(),
                       [&](const Ref<Object>& p) { return touches(p.get()); });
}

// Applies the same test to the rear points, for a vehicle moving backwards.
bool ControlVehicle::wallCheckerBackTouching() const {
    for (const Ref<Object>& point : backWallCheckers) {
        if (!point) continue;
        if (shoreAt(point->position() + point->forward() * kWallProbe)) return true;
        vec3 dir = point->forward();
        dir.y = 0;
        if (glm::length(dir) < 1e-5f) continue;
        RaycastHit hit;
        if (!Physics::raycast(point->position(), glm::normalize(dir), hit, kWallProbe, wallCheckerLayers,
                              Triggers::Ignore))
            continue;
        if (!ownPart(hit)) return true;
    }
    return false;
}

// Looks 2 units ahead, one tile on. At height 2.4 before a tile of height 3 the ledge is 0.6 and
// is climbed. While this holds, `drivenStep` and `idleStep` skip their wall rebounds, which would
// otherwise throw the vehicle back from the ledge.
bool ControlVehicle::beingPushedUp() const {
    const WorldManager* world = WorldManager::instance();
    const ivec2 tile = nearestTile(object().position() + object().forward() * 2.0f);
    if (!world || !WorldManager::isPositionOnMap(tile.x, tile.y) || inJump) return false;
    if (world->onTileMap(tile.x, tile.y) == rampObjectId || staysOnWater) return false;
    return climbsLedge(static_cast<float>(world->heightMap(tile.x, tile.y)) - object().position().y, speed, maxSpeed);
}

float ControlVehicle::tiltXAxis() const {
    const WorldManager* world = WorldManager::instance();
    const ivec2 tile = nearestTile(object().position());
    if (!world || !WorldManager::isPositionOnMap(tile.x, tile.y) || world->onTileMap(tile.x, tile.y) != rampObjectId)
        return 0;
    RaycastHit hit;
    // Starts 1 above the vehicle so that the ray begins over the ramp's surface and not inside it.
    if (!Physics::raycast(object().position() + kUp, -object().up(), hit, 4, canJumpLayer, Triggers::Ignore)) return 0;
    // Turns the vehicle's up axis onto the surface normal; only the pitch of the result is used,
    // as `level` sets roll to zero.
    const quat onto = quat(object().up(), glm::normalize(hit.normal)) * object().rotation();
    return signedPitch(onto);
}

// `h` is the rise speed and `m` the rate at which it builds, itself easing from 25 towards 10 for
// a quick start that softens.
Routine ControlVehicle::jumpFeel() {
    float h = 0, m = 25;
    const auto lift = [this](float amount) {
        if (Rigidbody* body = myVehicle ? myVehicle->myRig.get() : nullptr)
            body->movePosition(body->position() + kUp * amount);
    };
    while (h < jumpUpHeight) {
        co_await nextPhysicsStep();
        const float step = Time::fixedDelta();
        lift(h * step);
        // Aims 1 past the limit, because easing towards the limit itself would never end the loop:
        // with 3 it heads for 4 and stops on reaching 3.
        h += (jumpUpHeight + 1 - h) * std::clamp(step * m, 0.0f, 1.0f);
        m += (10 - m) * std::clamp(step * 25, 0.0f, 1.0f);
    }
    while (h > 0 && !grounded) {
        co_await nextPhysicsStep();
        const float step = Time::fixedDelta();
        lift(h * step);
        // The rise fades towards -1 and so passes zero, after about 0.7 seconds from 3. Boosting
        // holds it, which stretches the jump for as long as the boost lasts.
        if (!currentlyBoosting.get()) h += (-1 - h) * std::clamp(2 * step, 0.0f, 1.0f);
    }
    while (!grounded) co_await nextFrame();
    // Cleared only after landing, which allows the next jump and the lift up ledges again.
    inJump = false;
}

REGISTER_BEHAVIOUR(ControlVehicle)

} // namespace fm
