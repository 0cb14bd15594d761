/*
 * Turns a vehicle's motion into sound, particles and animator values, and runs a balloon's burner.
 * The physics step measures the speed from successive positions into shownSpeed, notices changes
 * of footing and fades the two drag sounds. The frame step then reads shownSpeed for the engine,
 * the animator and the wheel effects, so these rest on the last physics step. The burner shares
 * none of this state: it compares its own height from one physics step to the next. Absent
 * managers, sources and particle points are skipped.
 */
#include "vehicles/VehicleMakeParticles.h"

#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/physics/Physics.h"
#include "engine/render/Light.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "vehicles/ControlVehicle.h"
#include "vehicles/Vehicle.h"
#include "world/grid/WorldManager.h"

#include <algorithm>

namespace fm {

namespace {
/// Water at or under this height splashes; the sea's surface is just above it.
constexpr float kSplashHeight = 0.6f;
constexpr float kWheelRadius = 0.2f;

// Falls back to full volume when there is no SoundManager.
float globalVolume() { return SoundManager::Instance ? SoundManager::Instance->GetGlobalSoundVolume() : 1; }
float clamp01(float v) { return std::clamp(v, 0.0f, 1.0f); }
} // namespace

// With no world, or off the map, the answer is true whatever the point's height. On the map the
// tile must hold water and the point must be at 0.6 or lower, so a wheel on a bridge above water
// stays dry.
bool VehicleMakeParticles::overWater(vec3 point) {
    const ivec2 tile = Vehicle::truncatedTile(point);
    const WorldManager* world = WorldManager::instance();
    if (!world || !WorldManager::isPositionOnMap(tile.x, tile.y)) return true;
    return world->waterMap(tile.x, tile.y) && point.y <= kSplashHeight;
}

const ControlVehicle* VehicleMakeParticles::control() const {
    return const_cast<Object&>(object()).get<ControlVehicle>();
}

// Without a ControlVehicle the answer is true; onPhysicsStep applies the same rule.
bool VehicleMakeParticles::getGrounded() const {
    const ControlVehicle* c = control();
    return !c || c->isGrounded();
}

// The floor of 0.1 keeps the callers' division by this value from meeting zero.
float VehicleMakeParticles::topSpeedOfVehicle() const {
    const ControlVehicle* c = control();
    return std::max(c ? c->maxSpeed : topSpeed, 0.1f);
}

void VehicleMakeParticles::onCreate() { lastPosition_ = object().position(); }

// Taking position and footing afresh keeps a move made while disabled from counting as speed, and
// a change of footing from sounding as a landing.
void VehicleMakeParticles::onEnable() {
    lastPosition_ = object().position();
    lastGrounded = getGrounded();
    // Each drag source's authored volume is its loudest; it starts silent and follows the speed.
    if (dragSound) {
        dragVolumeMax = dragSound->volume;
        dragSound->volume = 0;
    }
    if (dragWhenGrounded) {
        dragGroundedMax = dragWhenGrounded->volume;
        dragWhenGrounded->volume = 0;
    }
}

// Closes a share of the remaining gap on each call, and the clamp keeps it from overshooting. With
// rate 0.08, a volume of 0.1 heading for 0 goes to 0.092, then to about 0.085. Such a fade only
// creeps up on zero, so the source is stopped at 0.001 instead.
void VehicleMakeParticles::fadeToward(AudioSource* source, float target, float rate) {
    if (!source) return;
    source->volume += (target - source->volume) * clamp01(rate);
    if (source->volume > 0.001f && !source->isPlaying()) source->play();
    if (source->volume <= 0.001f && source->isPlaying()) source->stop();
}

void VehicleMakeParticles::onPhysicsStep() {
    const float step = Time::fixedDelta();
    const vec3 now = object().position();
    if (step > 0) {
        const vec3 moved = now - lastPosition_;
        // Twice the step length is the share of the gap closed. In a step of 0.02 s, a move of 0.2
        // is a speed of 10, and shownSpeed goes from 0 to 0.4. Height counts too, as the whole 3D
        // distance is measured.
        shownSpeed += (glm::length(moved) / step - shownSpeed) * clamp01(2 * step);
    }
    lastPosition_ = now;
    const ControlVehicle* c = control();
    const bool grounded = !c || c->isGrounded();
    const bool slow = c && c->isGroundedOnSlowSurface();
    // Compared with the last step, so a landing or take-off sounds once and not for as long as it
    // lasts.
    if (useGroundedSounds && grounded != lastGrounded) {
        if (SoundManager* sounds = SoundManager::Instance)
            sounds->playASoundAtPoint((grounded ? onGroundedSound : onNotGroundedSound).get(), now);
        // The splash comes on leaving the ground as well as on landing, but only when
        // useGroundedSounds is set.
        if (splashWhenGrouned && ParticleManager::manage)
            for (const Ref<Object>& point : particlePositions)
                if (point) ParticleManager::manage->bigSplash(*point, 1, 0.61f);
    }
    lastGrounded = grounded;
    // The drag sound needs a slow surface without ground contact and the rolling sound needs
    // ground contact, so at most one rises at a time. Rising uses rate 10 and falling rate 4,
    // which lets a sound linger briefly after its cause has gone.
    const float share = shownSpeed / topSpeedOfVehicle();
    if (!slow || grounded)
        fadeToward(dragSound.get(), 0, 4 * step);
    else
        fadeToward(dragSound.get(), globalVolume() * dragVolumeMax * share, 10 * step);
    if (grounded)
        fadeToward(dragWhenGrounded.get(), globalVolume() * dragGroundedMax * share, 10 * step);
    else
        fadeToward(dragWhenGrounded.get(), 0, 4 * step);
}

void VehicleMakeParticles::onFrame() {
    const float dt = Time::delta();
    const Vehicle* vehicle = object().get<Vehicle>();
    const bool driven = vehicle && vehicle->hasDriver();
    const bool grounded = getGrounded();
    // The engine is scaled by topSpeed, not by the ControlVehicle's maxSpeed. With the default
    // values, a speed of 6 out of 12 gives k = 0.5, pitch 1.15 and volume 0.425 before the global
    // volume.
    const float k = clamp01(shownSpeed / std::max(topSpeed, 0.1f));
    if (engineSource) {
        if (driven && !engineSource->isPlaying()) engineSource->play();
        if (!driven && engineSource->isPlaying()) engineSource->stop();
        engineSource->pitch = math::lerp(idlePitch, topPitch, k);
        engineSource->volume = math::lerp(idleVolume, topVolume, k) * globalVolume();
    }
    if (vehicleAnimator) {
        vehicleAnimator->setFloat("MoveSpeed", shownSpeed);
        vehicleAnimator->setBool("Grounded", grounded);
    }
    if (idleParticles && ParticleManager::manage)
        for (const Ref<Object>& point : particlePositions)
            if (point) ParticleManager::manage->waterWakePart(point->position(), 1);
    if (particlesOnMove) wheelEffects(dt);
}

void VehicleMakeParticles::wheelEffects(float dt) {
    ParticleManager* parts = ParticleManager::manage;
    const float share = shownSpeed / topSpeedOfVehicle();
    // Below this share of top speed the wheels give off nothing; tyre marks need more than a
    // quarter. At a top speed of 12 the limits are 2.16 and 3.
    if (parts && share > 0.18f) {
        const WorldManager* world = WorldManager::instance();
        for (const Ref<Object>& point : particlePositions) {
            // A wheel off the ground gives no effects, even when the others touch it.
            if (!point || !Physics::checkSphere(point->position(), kWheelRadius, groundLayers, Triggers::Ignore))
                continue;
            const vec3 at = point->position();
            const bool wet = overWater(at);
            // Dust and splashes come in bursts a few frames apart; the wake runs on every frame.
            if (dustTimer_ == kDustEvery) {
                if (wet) {
                    parts->waterSplash(at, 4);
                } else if (world) {
                    const ivec2 tile = Vehicle::truncatedTile(at);
                    // overWater answers true off the map, so a dry point is on the map and its
                    // tile can be looked up.
                    const int ground = world->tileTypeMap(tile.x, tile.y);
                    // A negative footStepParticle means the ground gives no dust.
                    if (world->validGroundId(ground) && world->tileTypes[ground].footStepParticle >= 0)
                        parts->emitFeetDust(world->tileTypes[ground].footStepParticle, at, point->rotation());
                }
            }
            if (wet) parts->waterWakePart(at, 1);
            if (useTireTracks && share > 0.25f && !wet && parts->motorBikeTracks) parts->makeMotorbikeTrack(*point);
        }
    }
    // The exact comparison above works because the timer is set to kDustEvery itself. With frames
    // of 0.016 s it runs 0.03, 0.014, -0.002 and back to 0.03, so every third frame has a burst.
    // It runs on while the vehicle stands still.
    if (dustTimer_ > 0)
        dustTimer_ -= dt;
    else
        dustTimer_ = kDustEvery;
}

void HotAirBalloonBurner::onCreate() { lastPos_ = object().position(); }

void HotAirBalloonBurner::onPhysicsStep() {
    const float step = Time::fixedDelta();
    const vec3 now = object().position();
    const float near = NetworkNavMesh::nav ? NetworkNavMesh::nav->animalDistance : 80;
    const CameraController* cam = CameraController::control;
    if (cam && glm::length(cam->object().position() - now) >= near) {
        // Keeps the height current while out of range, so a climb made far away is not taken for
        // one step's rise on return.
        lastPos_ = now;
        return;
    }
    // The threshold is per physics step: with steps of 0.02 s the balloon must climb faster than
    // 0.5 units a second.
    burning = now.y > lastPos_.y + 0.01f;
    // Lighting up closes the gap at rate 2 and dying away at rate 3, so the burner fades a little
    // faster than it builds.
    const float rate = clamp01((burning ? 2 : 3) * step);
    if (burning && burnerPart) burnerPart->emit(2);
    if (burnerSound) {
        const float volume =
            burning ? (SoundManager::Instance ? SoundManager::Instance->getSoundVolumeForChange() : 1) * 0.1f : 0;
        burnerSound->volume += (volume - burnerSound->volume) * rate;
        burnerSound->pitch += ((burning ? 1.5f : 1.0f) - burnerSound->pitch) * rate;
        if (burnerSound->volume > 0.001f && !burnerSound->isPlaying()) burnerSound->play();
        if (burnerSound->volume <= 0.001f && burnerSound->isPlaying()) burnerSound->stop();
    }
    if (burnerLight) burnerLight->intensity += ((burning ? 10.0f : 0.0f) - burnerLight->intensity) * rate;
    lastPos_ = now;
}

REGISTER_BEHAVIOUR(VehicleMakeParticles)
REGISTER_BEHAVIOUR(HotAirBalloonBurner)

} // namespace fm
