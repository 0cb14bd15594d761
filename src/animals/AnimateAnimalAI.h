#pragma once
// AnimateAnimalAI: how a creature looks alive on every peer, host or guest, from its movement alone:
// the animator's speed (idle, walk, run blended), fidgets and grazing now and then with an offset of
// its own, a startle when it bolts, the flinch of a hit (its cry is its voice's, AnimalMakeSounds) and
// the limp fall of its death. Nothing here decides behaviour; the host's creature component does that.
#include "engine/animation/Animator.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

#include <vector>

namespace fm {

class AnimateAnimalAI : public Behaviour {
public:
    Ref<Animator> myAnim;
    Ref<ASound> startleSound, eatSound;
    /// A slow breath now and then while asleep.
    Ref<ASound> sleepSound;
    float breathWait = 3.5f;
    /// Seconds between fidgets, drawn afresh each time.
    float minFidgetWait = 3, maxFidgetWait = 8;
    /// Speeds (units a second) above which the creature counts as walking and as running.
    float walkSpeed = 0.4f, runSpeed = 3.5f;
    /// How strongly the shown speed follows the measured one.
    float speedSmoothing = 8;
    /// Walks on land and swims in deep water (the animator's "Swimming").
    bool canSwimAndWalk = false;
    /// A flier rises to this height above the ground while it travels fast, and lands when it dawdles.
    float cruisingHeight = 0;
    FIELDS(myAnim, startleSound, eatSound, sleepSound, breathWait, minFidgetWait, maxFidgetWait, walkSpeed, runSpeed,
           speedSmoothing, canSwimAndWalk, cruisingHeight)

    /// The speed the animator is shown, smoothed.
    float shownSpeed() const { return speed_; }
    bool dead() const { return dead_; }
    bool asleep() const { return asleep_; }
    /// A walker and swimmer below the surface over deep water, as every peer works it out.
    bool swimming() const { return swimming_; }
    /// How high a flier's body is above its place on the ground now.
    float flyingHeight() const { return flyingHeight_; }
    /// Every peer: lies down or gets up (the animator's "Sleeping").
    void setSleeping(bool sleeping);
    void takeAHitLocal();
    void playDeathAnimation();
    /// A sound and a puff as the creature bolts.
    void startle();
    /// A bite, with its sound and crumbs (grazing, and food once creatures eat).
    void eat();
    /// A fish or shark eyeing a bobber (the animator's "Interested"): it holds still to nibble.
    void fishInterested(bool interested);

    void onEnable() override;
    void onFrame() override;

private:
    void play(ASound* sound, float volume = 1) const;
    /// Lifts a flier's body toward its cruising height or sets it down, smoothly.
    void fly(float dt);
    vec3 last_{0};
    float speed_ = 0, fidgetTimer_ = 0, breathTimer_ = 0, flyingHeight_ = 0;
    /// Where the body sits on the creature when it stands on the ground.
    vec3 bodyRest_{0};
    bool bodyRestKnown_ = false;
    bool asleep_ = false, dead_ = false, running_ = false, placed_ = false, swimming_ = false;
};

} // namespace fm
