#pragma once
#include "engine/core/Fields.h"
#include "engine/math/Random.h"
#include "engine/scene/Behaviour.h"

#include <string>
#include <vector>

namespace fm {

class AudioClip;

/// One named sound of the game: the clip variants it chooses from on every play, its base loudness
/// and the range its pitch wanders in, so that a hundred chops never sound like one recording.
/// The sound table gives every entry its values; callers hand the sound to the SoundManager.
class ASound : public Behaviour {
public:
    /// Seconds that some callers wait on (creature calls); the play operations ignore it.
    float length = 0;
    std::vector<std::string> myClipsPath;
    float volume = 0.05f;
    float pitchLow = 1, pitchHigh = 2;
    /// Read by owners that loop the sound on a source of their own.
    bool loop = false;
    float maxDistance = 25;
    FIELDS(length, myClipsPath, volume, pitchLow, pitchHigh, loop, maxDistance)

    /// A pitch drawn between pitchLow and pitchHigh, both included, from the shared generator or
    /// from the caller's own (a sound that must not shift the draws peers share).
    float getPitch() const;
    float getPitch(RandomSource& draws) const;
    /// One of the clip variants at random, loaded now if it is not cached.
    const AudioClip& getSound() const;
    const AudioClip& getSound(RandomSource& draws) const;
    /// Plays the sound where its object stands (animation events use this).
    void playSoundForAnimator();
    void play2DSoundForAnimator();
    bool onAnimationEvent(std::string_view name, int argument) override;
};

/// Plays a flat sound whenever its object becomes enabled: windows, pop-ups, picked-up prizes.
class MakeSoundOnEnabled : public Behaviour {
public:
    Ref<ASound> soundToMake;
    FIELDS(soundToMake)
    void onEnable() override;
};

} // namespace fm
