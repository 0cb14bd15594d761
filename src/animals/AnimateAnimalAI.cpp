#include "animals/AnimateAnimalAI.h"

#include "animals/AnimalAI.h"
#include "animals/AnimalEyes.h"
#include "animals/AnimalMakeSounds.h"
#include "animals/AnimalManager.h"
#include "animals/AnimalVariation.h"
#include "animals/Ragdoll.h"
#include "animals/combat/AnimalAI_Attack.h"

#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Registry.h"
#include "multiplayer/session/NavChunk.h"
#include "multiplayer/session/NetworkNavMesh.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/camera/CameraController.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {

/// Particles 3 and 1 of the shared list: the puff of dust, and the bits of green a bite scatters.
constexpr std::size_t kDustPuff = 3, kLeafBits = 1;

void burstOf(std::size_t part, vec3 at, int amount) {
    ParticleManager* particles = ParticleManager::manage;
    if (particles && particles->allParts.size() > part && particles->allParts[part])
        particles->emitParticleAtPosition(particles->allParts[part], at, amount);
}

void puff(vec3 at, int amount) { burstOf(kDustPuff, at, amount); }

/// Where the water's surface stands, over every pond, river and the sea alike.
constexpr float kWaterSurface = 1;
/// The open sea's bed, off the map.
constexpr float kOpenSeaBed = -2;
/// Half the depth of a fish's body when it has no collider to tell: it keeps this clear of bed and surface.
constexpr float kFishHalfDepth = 0.3f;
/// A horizontal move this long in one frame is a placement (a warp, a first pose), not a walk.
constexpr float kPlacedDistance = 4;
/// Below this share of its pace a creature counts as standing: turning, it walks round on the spot.
constexpr float kStandRatio = 0.15f;
/// Below this share, without a turn, it is still.
constexpr float kStillRatio = 0.1f;
/// A turn of more than this in one step is a turn on the spot, not a sway.
constexpr float kTurnDegrees = 0.25f;

} // namespace

void AnimateAnimalAI::onEnable() {
    if (!authoredRead_) {
        // Once, from the authored values: the fish's depth until its species says otherwise, and the
        // height a flier cruises at.
        authoredRead_ = true;
        scaleSwimDif_ = swimHeight;
        currentFlyingHeight_ = cruisingHeight > 0 ? cruisingHeight : heightMaxFluxMax;
    }
    flyingHeight_ = 0;
    fluxTimer_ = 0;
    // Rendered on the loading worker before the first startle, bite or breath plays them.
    for (const ASound* sound : {startleSound.get(), eatSound.get(), sleepSound.get()})
        if (sound)
            for (const std::string& clip : sound->myClipsPath) Audio::renderAhead(clip);
    if (myAnim) {
        if (!bodyRestKnown_) {
            bodyRest_ = myAnim->object().localPosition();
            bodyRestTurn_ = myAnim->object().localRotation();
        }
        bodyRestKnown_ = true;
        myAnim->object().setLocalPosition(bodyRest_);
        myAnim->object().setLocalRotation(bodyRestTurn_);
    }
    facingDir_ = 0;
    forwardKnown_ = false;
    bodyPlaced_ = false;
    followVel_ = 0;
    dead_ = false;
    asleep_ = false;
    running_ = false;
    placed_ = false;
    speed_ = pace_ = 0;
    // Every creature keeps its own rhythm, so a herd never breathes or fidgets in step; one that comes
    // to life already asleep takes its first breath at a moment of its own.
    breathTimer_ = Random::range(0.3f * breathWait, breathWait);
    fidgetTimer_ = Random::range(0.5f, maxFidgetWait);
    // Each life plays its loops from a point of its own, so a herd of one kind never idles in step. The
    // draw has a generator of its own, seeded afresh for each life, so no look shifts the shared draws.
    offset_ = RandomSource(nextSeed()).value();
    if (myAnim) {
        myAnim->reset();
        myAnim->speed = Random::range(0.85f, 1.15f);
        myAnim->setBool("Dead", false);
        myAnim->setFloat("Offset", offset_);
        myAnim->setFloat("Direction", 0);
    }
}

void AnimateAnimalAI::onFrame() {
    const float dt = Time::delta();
    const vec3 at = object().position();
    const quat turn = object().rotation();
    if (!placed_ || dt <= 0) {
        last_ = at;
        lastRotation_ = turn;
        placed_ = true;
        return;
    }
    const vec3 moved = at - last_;
    last_ = at;
    const float measured = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
    // A jump of many units in one frame is a placement, not a gallop.
    const float measuredPace = measured > 40 ? 0.0f : measured;
    float wanted = measuredPace;
    // Against its own pace: barely moving, a creature that turns on the spot steps round at a walk,
    // and one that only drifts (a received pose settling) stands still.
    if (!myAi_) myAi_ = get<AnimalAI>();
    const float base = myAi_ ? myAi_->getBaseSpeed() : walkSpeed;
    if (base > 0 && wanted / base <= kStandRatio) {
        const float ratio = wanted / base;
        const float cosHalf = std::min(1.0f, std::abs(glm::dot(turn, lastRotation_)));
        if (glm::degrees(2 * std::acos(cosHalf)) > kTurnDegrees)
            wanted = base;
        else if (ratio <= kStillRatio)
            wanted = 0;
    }
    lastRotation_ = turn;
    speed_ += (wanted - speed_) * std::min(1.0f, speedSmoothing * dt);
    // The pace itself, as measured: whether it stands about, dashes off or takes to the air. The gait
    // only changes how the animator shows it.
    pace_ += (measuredPace - pace_) * std::min(1.0f, speedSmoothing * dt);
    // A flier that never lands keeps its wings going, and never faster than a dash.
    if (neverLands && base > 0) speed_ = std::clamp(speed_, 1.5f * base, 2.0f * base);
    if (canSwimAndWalk) {
        // Swimming is low in the water over deep water; off the map there is no water to swim in.
        const ivec2 tile(math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2));
        const WorldManager* world = WorldManager::instance();
        swimming_ = at.y < kWaterSurface && world && WorldManager::isPositionOnMap(tile.x, tile.y) &&
                    world->waterMap(tile.x, tile.y) && world->heightMap(tile.x, tile.y) < 0;
        if (myAnim && !dead_) myAnim->setBool("Swimming", swimming_);
    }
    if (std::sqrt(moved.x * moved.x + moved.z * moved.z) > kPlacedDistance) bodyPlaced_ = false;
    if (dead_) return;
    if (myAnim) myAnim->setFloat("Speed", speed_);
    updateDirection(dt);

    const bool runningNow = pace_ > runSpeed;
    if (runningNow && !running_) startle();
    running_ = runningNow;

    if (asleep_) {
        // Asleep a creature fidgets no more: it breathes, slowly.
        breathTimer_ -= dt;
        if (breathTimer_ <= 0) {
            breathTimer_ = breathWait * Random::range(0.85f, 1.15f);
            play(sleepSound.get(), 0.5f);
            // A faint cloud at the nose goes with each slow breath, so a sleeper shows it breathes.
            if (ParticleManager* particles = ParticleManager::manage;
                particles && particles->breathFog && airBreather())
                particles->emitParticleAtPosition(particles->breathFog, mouth(), 2);
        }
        return;
    }
    fidgetTimer_ -= dt;
    if (fidgetTimer_ <= 0) {
        fidgetTimer_ = Random::range(minFidgetWait, maxFidgetWait);
        if (pace_ < walkSpeed && myAnim) {
            // Standing about, a creature either fidgets or takes a bite of what grows underfoot.
            if (Random::range(0, 3) == 0)
                eat();
            else
                myAnim->setTrigger("Fidget");
        }
    }
}

std::int32_t AnimateAnimalAI::nextSeed() {
    static std::int32_t made = 0;
    return ++made * 6607 + 3;
}

void AnimateAnimalAI::updateDirection(float dt) {
    if (!animateDirection) return;
    vec3 forward = object().forward();
    forward.y = 0;
    if (glm::dot(forward, forward) < 1e-6f) return;
    forward = glm::normalize(forward);
    if (!forwardKnown_) {
        oldForward_ = forward;
        forwardKnown_ = true;
    }
    // Which way the body turned since the last frame, about the world's up: right is positive.
    const float d = glm::cross(oldForward_, forward).y;
    const float turn = d > 0.01f ? 1 : d > 0.005f ? 0.5f : d < -0.01f ? -1 : d < -0.005f ? -0.5f : 0;
    facingDir_ += (turn - facingDir_) * std::clamp(dt * 1.5f, 0.0f, 1.0f);
    oldForward_ = forward;
    if (myAnim) myAnim->setFloat("Direction", facingDir_);
}

void AnimateAnimalAI::onLateFrame() {
    // After the frame's moves (the agent's step on the host, the received pose on a guest), so that the
    // body is drawn where the creature is this frame.
    const float dt = Time::delta();
    if (placed_ && dt > 0) placeBody(dt);
}

void AnimateAnimalAI::placeBody(float dt) {
    if (!myAnim || !bodyRestKnown_) return;
    // Fallen limp, the body's bones are the physics' own until the creature goes.
    if (dead_ && get<Ragdoll>()) return;
    Object& body = myAnim->object();
    body.setLocalPosition(bodyRest_);
    if (!myAi_) myAi_ = get<AnimalAI>();
    const AnimalAI* ai = myAi_;
    const AnimalAI_Attack* attack = ai ? ai->attacks.get() : nullptr;
    if (attack && attack->isInJump()) {
        // A leap carries the body with the creature; the easing takes up from wherever it lands.
        bodyY_ = body.position().y;
        followVel_ = 0;
        return;
    }
    updateFlight(dt);
    target_ = groundUnder(object().position()) + flyingHeight_;
    if (!bodyPlaced_) {
        bodyY_ = target_;
        followVel_ = 0;
        bodyPlaced_ = true;
    } else {
        bodyY_ = math::smoothDamp(bodyY_, target_, followVel_, followTime, dt);
    }
    // A fish eases to a new depth but never through its bed or out of the water, where the bed under it
    // rises or falls a step at once.
    if (ai && ai->waterOnly) bodyY_ = std::clamp(bodyY_, std::min(fishFloor_, fishCeiling_), fishCeiling_);
    vec3 at = body.position();
    at.y = bodyY_;
    body.setPosition(at);
    // Leaning into a turn, about the body's own length; a flier banks harder.
    const bool flier = flying || cruisingHeight > 0 || (ai && ai->flyingAnimal);
    const float lean = animateDirection && !dead_ ? -facingDir_ * turnLean * (flier ? 2.0f : 1.0f) : 0;
    body.setLocalRotation(bodyRestTurn_ * glm::angleAxis(glm::radians(lean), vec3(0, 0, 1)));
}

float AnimateAnimalAI::groundUnder(vec3 at) {
    const WorldManager* world = WorldManager::instance();
    if (!world) return at.y;
    const AnimalAI* ai = myAi_;
    if (ai && ai->waterOnly) return fishDepth(at);
    if (canSwimAndWalk && swimming_) return swimHeight;
    const ivec2 tile(math::roundHalfEven(at.x * 0.5f), math::roundHalfEven(at.z * 0.5f));
    // Off the map no tile is walkable, so no grid is read there.
    if (NetworkNavMesh::IsTileWalkable(tile.x, tile.y)) return NavTile::walkingHeight(*world, tile.x, tile.y);
    // On a tile the map cannot answer for (something stands on it), a creature near enough to be looked
    // at asks the colliders under it; far off, its navigation height does.
    const CameraController* camera = CameraController::control;
    const AnimalManager* manager = AnimalManager::manage;
    if (camera && manager && camera->IsCloseToCamera(at)) {
        RaycastHit hit;
        if (Physics::raycast(at + vec3(0, 0.5f, 0), vec3(0, -1, 0), hit, groundProbeReach, manager->animalGroundedLayer,
                             Triggers::Ignore))
            return hit.point.y;
    }
    return at.y;
}

float AnimateAnimalAI::fishDepth(vec3 at) {
    const WorldManager& world = *WorldManager::instance();
    // The bed under the fish, by truncated tile.
    const int x = static_cast<int>(at.x) / 2, y = static_cast<int>(at.z) / 2;
    const float bed = WorldManager::isPositionOnMap(x, y) ? static_cast<float>(world.heightMap(x, y)) : kOpenSeaBed;
    const AnimalAI* ai = myAi_;
    const Object* prey = ai ? ai->currentlyAttacking() : nullptr;
    float depth = 0;
    if (fishInterested_)
        depth = -scaleSwimDif_;
    else
        depth = std::min(std::max(prey ? prey->position().y : bed, -20.0f), -scaleSwimDif_);
    // Whatever it chases or eyes, a fish stays in its water: clear of the bed and under the surface,
    // midway where the water is too shallow for both.
    const CapsuleCollider* shape = get<CapsuleCollider>();
    const float half = shape ? shape->radius : kFishHalfDepth;
    const float lowest = bed + half, highest = kWaterSurface - half;
    if (lowest > highest) {
        fishFloor_ = fishCeiling_ = (bed + kWaterSurface) * 0.5f;
        return fishFloor_;
    }
    fishFloor_ = lowest;
    fishCeiling_ = highest;
    return std::clamp(depth, lowest, highest);
}

void AnimateAnimalAI::updateFlight(float dt) {
    const AnimalAI* ai = myAi_;
    if (!flying && cruisingHeight <= 0 && !(ai && ai->flyingAnimal)) return;
    if (useFlightHeightFlux) {
        // Up over two seconds, down over the next two, and so on.
        fluxTimer_ = std::fmod(fluxTimer_ + dt, 4.0f);
        const float up = std::clamp(fluxTimer_ * 0.5f, 0.0f, 1.0f),
                    down = std::clamp((fluxTimer_ - 2) * 0.5f, 0.0f, 1.0f);
        currentFlyingHeight_ = fluxTimer_ < 2 ? math::lerp(flyHeightFluxLow, heightMaxFluxMax, up)
                                              : math::lerp(heightMaxFluxMax, flyHeightFluxLow, down);
    }
    float goal = 0, rate = 10;
    const Object* prey = ai ? ai->currentlyAttacking() : nullptr;
    const vec3 here = object().position();
    const auto near = [&](const Object& o) {
        const vec3 d = o.position() - here;
        return d.x * d.x + d.z * d.z < 16;
    };
    // Both peers judge travel by the speed they see, so a flier is up or down alike on every screen.
    const float base = ai ? ai->getBaseSpeed() : walkSpeed;
    if (dead_ || (ai && ai->isStunned())) {
        rate = 15;
    } else if (prey && near(*prey)) {
        goal = 2;
        rate = 5;
    } else if (neverLands || (!asleep_ && pace_ > base * 1.1f)) {
        goal = currentFlyingHeight_;
        rate = 5;
    }
    flyingHeight_ += (goal - flyingHeight_) * std::clamp(dt * rate, 0.0f, 1.0f);
}

void AnimateAnimalAI::setSleeping(bool sleeping) {
    if (sleeping && !asleep_) breathTimer_ = Random::range(0.5f, breathWait);
    asleep_ = sleeping;
    if (myAnim) myAnim->setBool("Sleeping", sleeping);
}

void AnimateAnimalAI::takeAHitLocal() {
    if (myAnim) myAnim->setTrigger("Hit");
    if (AnimalMakeSounds* voice = get<AnimalMakeSounds>()) voice->playDamageSound();
}

void AnimateAnimalAI::playDeathAnimation() {
    dead_ = true;
    if (myAnim) {
        myAnim->setFloat("Speed", 0);
        myAnim->setBool("Dead", true);
    }
    // With a ragdoll the body falls limp where it was struck, on every peer.
    if (Ragdoll* limp = get<Ragdoll>()) limp->turnOnRagDoll = true;
    if (AnimalEyes* eyes = get<AnimalEyes>()) eyes->deadEyes();
    if (AnimalMakeSounds* voice = get<AnimalMakeSounds>()) voice->playDamageSound();
    puff(object().position() + vec3(0, 0.3f, 0), 12);
}

void AnimateAnimalAI::startle() {
    play(startleSound.get());
    puff(object().position() + vec3(0, 0.2f, 0), 6);
}

void AnimateAnimalAI::eat() {
    if (myAnim) myAnim->setTrigger("Eat");
    play(eatSound.get(), 0.7f);
    // Each bite scatters a few bits at the mouth.
    if (airBreather()) burstOf(kLeafBits, mouth(), 3);
}

bool AnimateAnimalAI::airBreather() {
    // Fish live under the water, where neither a breath's cloud nor a bite's bits would show.
    if (!myAi_) myAi_ = get<AnimalAI>();
    return !myAi_ || !myAi_->waterOnly;
}

vec3 AnimateAnimalAI::mouth() const {
    // Just ahead of the body and a little up: near enough the head for every kind's size.
    return object().position() + object().forward() * 0.35f + vec3(0, 0.3f, 0);
}

void AnimateAnimalAI::play(ASound* sound, float volume) const {
    if (!sound || !SoundManager::Instance) return;
    // Its voice follows its size: a big one of its kind sounds deeper, a small one higher.
    const AnimalVariation* looks = get<AnimalVariation>();
    const float pitch = looks ? looks->pitchDif() : 1.f;
    SoundManager::Instance->playASoundAtPoint(sound, object().position(), volume, pitch);
}

REGISTER_BEHAVIOUR(AnimateAnimalAI)

void AnimateAnimalAI::fishInterested(bool interested) {
    fishInterested_ = interested;
    if (myAnim) myAnim->setBool("Interested", interested);
}

void AnimateAnimalAI::setScaleSwimDif(float sizeHeight) { scaleSwimDif_ = std::clamp(sizeHeight, 1.0f, 3.0f); }

} // namespace fm
