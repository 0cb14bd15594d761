/*
 * Picks a random pitch and clip variant for a sound and passes play requests from animation events
 * or newly enabled objects to the SoundManager. Requests are dropped while no manager exists.
 * Getters called without a generator draw from Random::source().
 */
#include "presentation/audio/ASound.h"

#include "engine/audio/Audio.h"
#include "engine/core/Fault.h"
#include "engine/math/Random.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "presentation/audio/SoundManager.h"

namespace fm {

float ASound::getPitch() const { return getPitch(Random::source()); }

float ASound::getPitch(RandomSource& draws) const { return draws.range(pitchLow, pitchHigh); }

const AudioClip& ASound::getSound() const { return getSound(Random::source()); }

const AudioClip& ASound::getSound(RandomSource& draws) const {
    if (myClipsPath.empty()) fail("sound '{}' has no clips", object().name);
    // The upper bound is excluded: three clips give 0, 1 or 2. An empty list has to fail first, as
    // no index would be valid.
    int index = draws.range(0, static_cast<int>(myClipsPath.size()));
    return Audio::clip(myClipsPath[index]);
}

void ASound::playSoundForAnimator() {
    if (SoundManager::Instance) SoundManager::Instance->playASoundAtPoint(this, object().position(), 1, 1);
}

void ASound::play2DSoundForAnimator() {
    if (SoundManager::Instance) SoundManager::Instance->play2DSound(this);
}

// Returns false for an unknown name, which tells the caller that the event was not handled here.
bool ASound::onAnimationEvent(std::string_view name, int) {
    if (name == "playSoundForAnimator")
        playSoundForAnimator();
    else if (name == "play2DSoundForAnimator")
        play2DSoundForAnimator();
    else
        return false;
    return true;
}

void MakeSoundOnEnabled::onEnable() {
    if (SoundManager::Instance && soundToMake) SoundManager::Instance->play2DSound(soundToMake.get());
}

REGISTER_BEHAVIOUR(ASound)
REGISTER_BEHAVIOUR(MakeSoundOnEnabled)

} // namespace fm
