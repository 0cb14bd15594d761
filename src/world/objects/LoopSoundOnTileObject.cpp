/*
 * Gives a placed object a child that can play a looping clip, a repeated sound with particles, or
 * both. fitTo sets the child up from the rules, and followStatus switches it on and off by tile
 * status. Activating the child runs onEnable, which starts the clip and the periodic routine;
 * deactivating it runs onDisable, which stops the clip and drops the volume subscription.
 */
#include "world/objects/LoopSoundOnTileObject.h"

#include "engine/audio/Audio.h"
#include "engine/audio/AudioSource.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "engine/scene/Scene.h"
#include "presentation/audio/SoundManager.h"
#include "presentation/effects/ParticleManager.h"
#include "world/objects/TileObjectSettings.h"

#include <cmath>

namespace fm {

REGISTER_BEHAVIOUR(playLoopSoundOnTileObject)

namespace {
constexpr const char* kChildName = "LoopSound";
} // namespace

void playLoopSoundOnTileObject::fitTo(Object& shown, const LoopSoundRules& rules) {
    // Made hidden and shown once set up, so that showing it starts the sound.
    Object* point = Scene::current().create(kChildName, &shown);
    point->setActive(false);
    point->setLocalPosition(rules.at);
    auto* loop = point->add<playLoopSoundOnTileObject>();
    if (!rules.sound.empty()) {
        auto* source = point->add<AudioSource>();
        source->setClip(&Audio::clip(rules.sound));
        source->loop = true;
        source->positional = true;
        source->volume = rules.volume;
        loop->myAudio = source;
        if (loop->setDefaultDistance) {
            source->minDistance = kNear;
            source->maxDistance = kFar;
        }
    }
    loop->soundForCoroutine = rules.periodicSound;
    loop->particlesToMatch = rules.periodicEffect;
    // Either a sound or an effect is enough to start the routine; periodic checks each one
    // separately.
    loop->useCoroutine = !rules.periodicSound.empty() || !rules.periodicEffect.empty();
    loop->waitTimeMin = rules.waitTimeMin;
    loop->waitTimeMax = rules.waitTimeMax;
    // A child tied to a status stays hidden, and so silent, until followStatus is called with that
    // status.
    point->setActive(rules.whileStatus == LoopSoundRules::kAnyStatus);
}

void playLoopSoundOnTileObject::followStatus(Object& shown, const LoopSoundRules& rules, int status) {
    if (rules.whileStatus == LoopSoundRules::kAnyStatus) return;
    if (Object* point = shown.find(kChildName)) point->setActive(status == rules.whileStatus);
}

void playLoopSoundOnTileObject::onEnable() {
    // Each object keeps its own beat, the same on every peer: the draws are seeded by where it stands.
    const vec3 at = object().position();
    // Standing at x 2, z 3 gives the seed 2 * 131 + 3 * 17 = 313.
    random_.reseed(static_cast<std::int32_t>(std::lround(at.x * 131 + at.z * 17)));
    if (myAudio) {
        if (SoundManager* sounds = SoundManager::Instance)
            listening_ = sounds->onMasterChange.subscribe(this, [this] { applyVolume(); });
        // The base volume is read from the source only while it is still 0. applyVolume overwrites
        // the source's volume, so reading it again on a later enable would compound the scaling:
        // 0.5 at a global volume of 0.5 becomes 0.25, then 0.125.
        if (defualtVolume == 0) defualtVolume = myAudio->volume;
        applyVolume();
        myAudio->play();
    }
    if (useCoroutine) startRoutine(periodic(), "periodic");
}

void playLoopSoundOnTileObject::onDisable() {
    if (!myAudio) return;
    if (SoundManager* sounds = SoundManager::Instance; sounds && listening_)
        sounds->onMasterChange.unsubscribe(listening_);
    // Cleared so that a later disable without a new subscription does not use the old handle
    // again.
    listening_ = 0;
    myAudio->stop();
}

void playLoopSoundOnTileObject::playSoundForAnimation() {
    if (myAudio && myAudio->enabled()) myAudio->play();
}

void playLoopSoundOnTileObject::applyVolume() {
    if (!myAudio) return;
    const SoundManager* sounds = SoundManager::Instance;
    myAudio->volume = defualtVolume * (sounds ? sounds->GetGlobalSoundVolume() : 1.0f);
}

Routine playLoopSoundOnTileObject::periodic() {
    for (;;) {
        // The wait comes first, so no sound or burst goes off at the moment the object appears.
        co_await seconds(random_.range(waitTimeMin, waitTimeMax));
        ParticleManager* particles = ParticleManager::manage;
        if (!particlesToMatch.empty() && particles)
            if (ParticleManager::Emitter emitter = particles->find(particlesToMatch)) {
                const int count = random_.range(25, 35);
                particles->emitParticleAtPosition(emitter, object().position(), count);
            }
        if (SoundManager* sounds = SoundManager::Instance; sounds && !soundForCoroutine.empty())
            if (ASound* sound = sounds->find(soundForCoroutine)) sounds->playASoundAtPoint(sound, object().position());
    }
}

} // namespace fm
