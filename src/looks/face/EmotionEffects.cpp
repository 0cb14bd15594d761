/*
 * Plays the sounds and particle bursts of a character's feelings, called by the face's routines
 * and by animation events. The sound and particle managers are looked up afresh in each call, and
 * a missing manager, sound or particle system just leaves that part out while the rest still
 * plays.
 */
#include "looks/face/EmotionEffects.h"

#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"

namespace fm {

namespace {

void playNamed(const std::string& name, vec3 at) {
    auto* sounds = SoundManager::Instance;
    if (!sounds) return;
    if (ASound* s = sounds->find(name)) sounds->playASoundAtPoint(s, at);
}

void burst(ParticleSystem* ParticleManager::*which, vec3 at, int count) {
    auto* particles = ParticleManager::manage;
    if (particles && particles->*which) particles->emitParticleAtPosition(particles->*which, at, count);
}

} // namespace

void EmotionEffects::LaughEffect() {
    auto* sounds = SoundManager::Instance;
    // A resident gets the particle below but not this sound, which is the players' shared laugh.
    if (sounds && sounds->sounds.playerLaugh && !resident)
        sounds->playASoundAtPoint(sounds->sounds.playerLaugh.get(), object().position());
    burst(&ParticleManager::laughingPart, object().position(), 1);
}

void EmotionEffects::angryEffect() {
    playNamed(angrySoundEffect, object().position());
    burst(&ParticleManager::angryPart, object().position(), 1);
}

void EmotionEffects::cryingEffect() {
    burst(&ParticleManager::cryingPart, object().position(), 1);
    burst(&ParticleManager::cryingPart2, object().position(), 1);
    playNamed(cryingSoundEffect, object().position());
}

void EmotionEffects::thinkingEffect() {
    if (!resident) return;
    auto* sounds = SoundManager::Instance;
    if (sounds && sounds->sounds.thinkingSound) sounds->play2DSound(sounds->sounds.thinkingSound.get());
    // The cloud appears 1 / 1.5, about 0.67 units, to the object's left and as far above its
    // position.
    burst(&ParticleManager::thinkingPart, object().position() - object().right() / 1.5f + vec3(0, 1, 0) / 1.5f, 1);
}

void EmotionEffects::playClappingSound() { playNamed(clapingSound, object().position()); }

REGISTER_BEHAVIOUR(EmotionEffects)

} // namespace fm
