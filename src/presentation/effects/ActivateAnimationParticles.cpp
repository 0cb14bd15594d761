/*
 * Turns named animation events into particle bursts and sounds at the object's position. An event
 * enters through onAnimationEvent, which picks the method to run. Bursts go to the object's own
 * particle system or to the shared ParticleManager, sounds to SoundManager, and whichever of these
 * is absent is skipped.
 */
#include "presentation/effects/ActivateAnimationParticles.h"

#include "engine/animation/Animator.h"
#include "engine/particles/ParticleSystem.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"

namespace fm {

void ActivateAnimationParticles::onStart() {
    // At the default of 1 the animator is left alone, so its "Speed" parameter keeps whatever
    // value it already has.
    if (animSpeed == 1) return;
    if (auto* animator = object().get<Animator>()) animator->setFloat("Speed", animSpeed);
}

void ActivateAnimationParticles::emitParticles(int particleAmount) {
    if (myPartSystem) myPartSystem->emit(particleAmount);
    // The splash comes on top of the object's own burst and has a fixed size: an event argument of
    // 30 emits 30 own particles but still 10 for the splash.
    if (!waterSplash) return;
    vec3 p = object().position();
    if (ParticleManager::manage) ParticleManager::manage->waterSplash(p, 10);
    if (SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(SoundManager::Instance->sounds.footStepWater.get(), p);
}

void ActivateAnimationParticles::waterWake() {
    if (ParticleManager::manage) ParticleManager::manage->waterWakePart(object().position(), 5);
}

void ActivateAnimationParticles::playSound() {
    if (soundToPlayAnimation && SoundManager::Instance)
        SoundManager::Instance->playASoundAtPoint(soundToPlayAnimation.get(), object().position(), 1, 1);
}

void ActivateAnimationParticles::play2DSoundForAnimation() {
    if (soundToPlayAnimation && SoundManager::Instance) SoundManager::Instance->play2DSound(soundToPlayAnimation.get());
}

void ActivateAnimationParticles::playAttackParticles() {
    if (ParticleManager::manage) ParticleManager::manage->emitAttackParticle(object().position(), 35);
}

void ActivateAnimationParticles::playParticleAndSound() {
    playSound();
    emitParticles(15);
}

// Names are matched exactly and case counts. The argument matters to emitParticles alone, and
// false reports a name this behaviour does not handle.
bool ActivateAnimationParticles::onAnimationEvent(std::string_view name, int argument) {
    if (name == "emitParticles")
        emitParticles(argument);
    else if (name == "waterWake")
        waterWake();
    else if (name == "playSound")
        playSound();
    else if (name == "play2DSoundForAnimation")
        play2DSoundForAnimation();
    else if (name == "playAttackParticles")
        playAttackParticles();
    else if (name == "playParticleAndSound")
        playParticleAndSound();
    else
        return false;
    return true;
}

REGISTER_BEHAVIOUR(ActivateAnimationParticles)

} // namespace fm
