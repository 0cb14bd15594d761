#pragma once
// AnimalMakeSounds: a creature's voice on every peer. Now and then, while it is alive and awake, it
// calls (one of its kind's calls, drawn by the sound itself) and the animator plays the call through
// its "MakeSound" trigger; a hit or its death cuts the call short with a cry, and a lunge has its own
// sound. The pitch follows the body size of its look, so a small one of its kind sounds higher. Each
// voice draws its calls, and the clip, pitch and loudness of every sound it makes, from a generator of
// its own: a voice never shifts the draws peers share.
#include "engine/animation/Animator.h"
#include "engine/audio/AudioSource.h"
#include "engine/math/Random.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

namespace fm {

class AnimalAI_Sleep;
class AnimalVariation;
class Damageable;

class AnimalMakeSounds : public Behaviour {
public:
    /// The calls made now and then (one sound whose clips are the kind's calls), or none.
    Ref<ASound> animalSoundPool;
    Ref<ASound> animalDamageSound, attackSound;
    /// Seconds between the checks for a call.
    float soundCheckTime = 1;
    /// Plays the animator's "MakeSound" with each call.
    bool animateOnSound = false;
    Ref<Animator> myAnim;
    FIELDS(animalSoundPool, animalDamageSound, attackSound, soundCheckTime, animateOnSound, myAnim)

    /// One check in eight gives a call.
    static constexpr int kCallDraws = 8, kCallingDraw = 2;

    /// The cry of a hit (and of its death), cutting off any call still sounding.
    void playDamageSound();
    /// The sound of a lunge (an animation event).
    void playAnimalSoundOnAttack();
    /// Calls from inside a carry box: a first wait of up to three seconds, then the same checks as in
    /// the wild, whatever the creature's health and sleep.
    Routine makeSoundForBox();
    /// A carry box lends its voice the calls of the kind inside and starts the box's calls (again).
    void callFromBox(const Ref<ASound>& calls);
    void whenSoundFinished();

    bool isPlayingOtherSound() const { return playing_; }
    /// The pitch factor of the voice: one, or higher for a smaller look.
    float pitchDif() const;
    /// Calls sounded since the behaviour was enabled (read by the game's checks).
    int callsMade() const { return calls_; }

    void onStart() override;
    void onEnable() override;
    bool onAnimationEvent(std::string_view name, int argument) override;

private:
    Routine callNowAndThen();
    /// One check: a call when the draw falls on it.
    bool drawCall();
    void playMarked(ASound* sound, bool animate);
    bool canCall() const;

    Ref<Damageable> myDamage_;
    Ref<AnimalAI_Sleep> mySleep_;
    Ref<AnimalVariation> hasVariation_;
    Ref<AudioSource> currentlyPlaying_;
    RoutineHandle calling_, clearing_, boxCalls_;
    float wait_ = 1;
    bool playing_ = false;
    int calls_ = 0;
    RandomSource draws_{nextSeed()};
    static std::int32_t nextSeed();
};

} // namespace fm
