#include "animals/AnimalMakeSounds.h"

#include "animals/AnimalAISleep.h"
#include "animals/AnimalVariation.h"
#include "animals/combat/Damageable.h"
#include "engine/animation/Animator.h"
#include "engine/audio/Audio.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"

namespace fm {

std::int32_t AnimalMakeSounds::nextSeed() {
    // Each voice keeps its own rhythm, so a herd never calls as one.
    static std::int32_t made = 0;
    return ++made * 104729;
}

void AnimalMakeSounds::onStart() { wait_ = soundCheckTime; }

void AnimalMakeSounds::onEnable() {
    playing_ = false;
    calls_ = 0;
    currentlyPlaying_ = {};
    if (wait_ <= 0) wait_ = soundCheckTime;
    hasVariation_ = Ref<AnimalVariation>(get<AnimalVariation>());
    if (!animateOnSound) myAnim = {};
    myDamage_ = Ref<Damageable>(get<Damageable>());
    mySleep_ = Ref<AnimalAI_Sleep>(get<AnimalAI_Sleep>());
    // The voice's clips are rendered on the loading worker ahead of its first call, cry or snarl, not
    // in the frame that plays it.
    for (const ASound* sound : {animalSoundPool.get(), animalDamageSound.get(), attackSound.get()})
        if (sound)
            for (const std::string& clip : sound->myClipsPath) Audio::renderAhead(clip);
    // A box's voice (no health of its own) calls only as the box tells it.
    if (animalSoundPool && myDamage_) calling_ = startRoutine(callNowAndThen(), "calls");
}

float AnimalMakeSounds::pitchDif() const {
    // Read at each sound: the look a creature is given (or told of, on a guest) may come after it wakes.
    return hasVariation_ && !hasVariation_->sizeVariation.empty() ? hasVariation_->pitchDif() : 1.0f;
}

bool AnimalMakeSounds::canCall() const {
    if (playing_) return false;
    if (myDamage_ && myDamage_->health.get() <= 0) return false;
    return !(mySleep_ && mySleep_->checkIfSleeping());
}

bool AnimalMakeSounds::drawCall() { return draws_.range(0, kCallDraws) == kCallingDraw; }

Routine AnimalMakeSounds::callNowAndThen() {
    for (;;) {
        co_await seconds(wait_ > 0 ? wait_ : 1.0);
        // The draw is made only when a call could sound, so asleep or dead nothing is drawn at all.
        if (canCall() && drawCall()) playMarked(animalSoundPool.get(), true);
    }
}

Routine AnimalMakeSounds::makeSoundForBox() {
    co_await seconds(draws_.range(0.0f, 3.0f));
    for (;;) {
        co_await seconds(wait_ > 0 ? wait_ : 1.0);
        if (!playing_ && drawCall()) playMarked(animalSoundPool.get(), false);
    }
}

void AnimalMakeSounds::callFromBox(const Ref<ASound>& calls) {
    stopRoutine(boxCalls_);
    animalSoundPool = calls;
    if (calls && isActiveAndEnabled()) boxCalls_ = startRoutine(makeSoundForBox(), "box calls");
}

void AnimalMakeSounds::playDamageSound() {
    if (!animalDamageSound) return;
    if (AudioSource* cut = currentlyPlaying_.get(); cut && playing_) cut->stop();
    playMarked(animalDamageSound.get(), false);
}

void AnimalMakeSounds::playAnimalSoundOnAttack() {
    if (!attackSound) return;
    if (AudioSource* cut = currentlyPlaying_.get(); cut && playing_) cut->stop();
    playMarked(attackSound.get(), false);
}

void AnimalMakeSounds::whenSoundFinished() {
    playing_ = false;
    currentlyPlaying_ = {};
}

void AnimalMakeSounds::playMarked(ASound* sound, bool animate) {
    if (!sound) return;
    playing_ = true;
    if (animate) ++calls_;
    AudioSource* source = nullptr;
    float length = 0;
    if (SoundManager::Instance)
        length = SoundManager::Instance->playASoundAtPointAndReturnLength(sound, object().position(), &source, 1,
                                                                          pitchDif(), &draws_);
    currentlyPlaying_ = Ref<AudioSource>(source);
    // A peer without sound still keeps the voice's rhythm: the call counts as sounding for its length.
    if (length <= 0) length = sound->length > 0 ? sound->length : 0.5f;
    stopRoutine(clearing_);
    clearing_ = invoke(length, [this] { whenSoundFinished(); });
    if (animate && myAnim) myAnim->setTrigger("MakeSound");
}

bool AnimalMakeSounds::onAnimationEvent(std::string_view name, int) {
    if (name != "playAnimalSoundOnAttack") return false;
    playAnimalSoundOnAttack();
    return true;
}

REGISTER_BEHAVIOUR(AnimalMakeSounds)

} // namespace fm
