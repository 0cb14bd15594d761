#include "animals/AnimateAnimalAI.h"

#include "animals/AnimalEyes.h"
#include "animals/AnimalMakeSounds.h"
#include "animals/AnimalVariation.h"
#include "animals/Ragdoll.h"

#include "engine/animation/Animator.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/math/Random.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/ASound.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/grid/WorldManager.h"

#include <algorithm>
#include <cmath>

namespace fm {
namespace {

void puff(vec3 at, int amount) {
    ParticleManager* particles = ParticleManager::manage;
    // Particle 3 is the shared puff of dust.
    if (particles && particles->allParts.size() > 3 && particles->allParts[3])
        particles->emitParticleAtPosition(particles->allParts[3], at, amount);
}

} // namespace

void AnimateAnimalAI::onEnable() {
    flyingHeight_ = 0;
    if (myAnim && cruisingHeight > 0) {
        if (!bodyRestKnown_) bodyRest_ = myAnim->object().localPosition();
        bodyRestKnown_ = true;
        myAnim->object().setLocalPosition(bodyRest_);
    }
    dead_ = false;
    asleep_ = false;
    running_ = false;
    placed_ = false;
    speed_ = 0;
    // Every creature keeps its own rhythm, so a herd never breathes or fidgets in step; one that comes
    // to life already asleep takes its first breath at a moment of its own.
    breathTimer_ = Random::range(0.3f * breathWait, breathWait);
    fidgetTimer_ = Random::range(0.5f, maxFidgetWait);
    if (myAnim) {
        myAnim->reset();
        myAnim->speed = Random::range(0.85f, 1.15f);
        myAnim->setBool("Dead", false);
    }
}

void AnimateAnimalAI::onFrame() {
    const float dt = Time::delta();
    const vec3 at = object().position();
    if (!placed_ || dt <= 0) {
        last_ = at;
        placed_ = true;
        return;
    }
    const vec3 moved = at - last_;
    last_ = at;
    const float measured = std::sqrt(moved.x * moved.x + moved.z * moved.z) / dt;
    // A jump of many units in one frame is a placement, not a gallop.
    const float wanted = measured > 40 ? 0.0f : measured;
    speed_ += (wanted - speed_) * std::min(1.0f, speedSmoothing * dt);
    if (cruisingHeight > 0) fly(dt);
    if (dead_) return;
    if (myAnim) myAnim->setFloat("Speed", speed_);
    if (canSwimAndWalk) {
        // Swimming is low in the water over deep water; off the map there is no water to swim in.
        const ivec2 tile(math::roundHalfEven(at.x / 2), math::roundHalfEven(at.z / 2));
        const WorldManager* world = WorldManager::instance();
        swimming_ = at.y < 1 && world && WorldManager::isPositionOnMap(tile.x, tile.y) &&
                    world->waterMap(tile.x, tile.y) && world->heightMap(tile.x, tile.y) < 0;
        if (myAnim) myAnim->setBool("Swimming", swimming_);
    }

    const bool runningNow = speed_ > runSpeed;
    if (runningNow && !running_) startle();
    running_ = runningNow;

    if (asleep_) {
        // Asleep a creature fidgets no more: it breathes, slowly.
        breathTimer_ -= dt;
        if (breathTimer_ <= 0) {
            breathTimer_ = breathWait * Random::range(0.85f, 1.15f);
            play(sleepSound.get(), 0.5f);
        }
        return;
    }
    fidgetTimer_ -= dt;
    if (fidgetTimer_ <= 0) {
        fidgetTimer_ = Random::range(minFidgetWait, maxFidgetWait);
        if (speed_ < walkSpeed && myAnim) {
            // Standing about, a creature either fidgets or takes a bite of what grows underfoot.
            if (Random::range(0, 3) == 0)
                eat();
            else
                myAnim->setTrigger("Fidget");
        }
    }
}

void AnimateAnimalAI::fly(float dt) {
    if (!myAnim || !bodyRestKnown_) return;
    // Travelling well above its walking pace it takes to the air; dawdling, it lands; felled, it drops.
    const float goal = !dead_ && !asleep_ && speed_ > runSpeed ? cruisingHeight : 0;
    const float rate = dead_ ? 15.0f : goal > flyingHeight_ ? 5.0f : 10.0f;
    flyingHeight_ += (goal - flyingHeight_) * std::clamp(dt * rate, 0.0f, 1.0f);
    myAnim->object().setLocalPosition(bodyRest_ + vec3(0, flyingHeight_, 0));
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
    if (myAnim) myAnim->setBool("Interested", interested);
}

} // namespace fm
