#pragma once
// AnimateAnimalAI: how a creature looks alive on every peer, host or guest, from its movement alone:
// the animator's speed (idle, walk, run blended), fidgets and grazing now and then with an offset of
// its own, a startle when it bolts, the flinch of a hit (its cry is its voice's, AnimalMakeSounds) and
// the limp fall of its death. Nothing here decides behaviour; the host's creature component does that.
//
// It also places the visible body (the animator's object) on every peer: on the ground under the
// creature, at its swimming depth, or up in the air, eased there so that steps and the guest's received
// poses never show as jumps. Each peer works this out from its own copy of the map, so host and guest
// see a creature at the same height.
#include "engine/animation/Animator.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "presentation/audio/ASound.h"

#include <vector>

namespace fm {

class AnimalAI;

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
    /// Flies although its kind is not a flier of the wander rules (a moth over the grass).
    bool flying = false;
    /// A flier that never lands: it always cruises.
    bool neverLands = false;
    /// The cruising height swings between `flyHeightFluxLow` and `heightMaxFluxMax`, two seconds each way.
    bool useFlightHeightFlux = false;
    float heightMaxFluxMax = 6, flyHeightFluxLow = 6;
    /// The body's height while a walker swims.
    float swimHeight = -1;
    /// Shows its turns (the animator's "Direction", -1 hard left .. 1 hard right): the body leans into a
    /// turn by up to `turnLean` degrees, a flier banks by twice that.
    bool animateDirection = true;
    float turnLean = 7;
    FIELDS(myAnim, startleSound, eatSound, sleepSound, breathWait, minFidgetWait, maxFidgetWait, walkSpeed, runSpeed,
           speedSmoothing, canSwimAndWalk, cruisingHeight, flying, neverLands, useFlightHeightFlux, heightMaxFluxMax,
           flyHeightFluxLow, swimHeight, animateDirection, turnLean)

    /// How long the body takes to settle on a new height (a step, a received pose).
    static constexpr float followTime = 0.25f;
    /// Up to this far over the ground only the near creatures ask the colliders what they stand on.
    static constexpr float groundProbeReach = 4;

    /// The speed the animator is shown, smoothed.
    float shownSpeed() const { return speed_; }
    bool dead() const { return dead_; }
    bool asleep() const { return asleep_; }
    /// A walker and swimmer below the surface over deep water, as every peer works it out.
    bool swimming() const { return swimming_; }
    /// How high a flier's body is above its place on the ground now.
    float flyingHeight() const { return flyingHeight_; }
    /// The height the body is eased toward now: its ground, swimming depth or cruising height.
    float bodyTarget() const { return target_; }
    /// The cruising height a travelling flier rises to now.
    float currentFlyingHeight() const { return currentFlyingHeight_; }
    /// How it turns now, eased: -1 hard left .. 1 hard right (the animator's "Direction").
    float facingDir() const { return facingDir_; }
    /// Where in its loops this creature plays (the animator's "Offset", 0..1), its own since it woke.
    float cycleOffset() const { return offset_; }
    /// How deep a fish keeps under the water; its species sets it from its size.
    float swimDepth() const { return scaleSwimDif_; }
    /// A fish's species sets its depth from the height of its size: the bigger, the deeper (1 to 3 down).
    void setScaleSwimDif(float sizeHeight);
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
    void onLateFrame() override;

private:
    /// Where a bite's bits and a sleeper's breath show, and whether they show at all.
    vec3 mouth() const;
    bool airBreather();
    /// Eases the body toward the height it belongs at under the creature, on every peer.
    void placeBody(float dt);
    /// The height the body belongs at, flight aside: the ground, a swimmer's or a fish's depth.
    float groundUnder(vec3 at);
    /// A fish's depth: under the surface and over the bed, deeper for the bigger ones.
    float fishDepth(vec3 at);
    /// Moves a flier's height above its ground toward where it belongs now.
    void updateFlight(float dt);
    /// Eases "Direction" toward the way the body turned since the last frame.
    void updateDirection(float dt);
    void play(ASound* sound, float volume = 1) const;
    static std::int32_t nextSeed();
    vec3 last_{0};
    /// The creature's facing at the last frame, to tell a turn on the spot.
    quat lastRotation_{1, 0, 0, 0};
    /// The shown speed (the gait) and the measured pace, both smoothed.
    float speed_ = 0, pace_ = 0, fidgetTimer_ = 0, breathTimer_ = 0, flyingHeight_ = 0;
    /// Where the body sits on the creature when it stands on the ground, and how it is turned there.
    vec3 bodyRest_{0};
    quat bodyRestTurn_{1, 0, 0, 0};
    vec3 oldForward_{0, 0, 1};
    float facingDir_ = 0, offset_ = 0;
    bool forwardKnown_ = false;
    bool bodyRestKnown_ = false;
    /// The body's eased height, the easing's speed, and the height it is eased toward.
    float bodyY_ = 0, followVel_ = 0, target_ = 0;
    float currentFlyingHeight_ = 6, fluxTimer_ = 0, scaleSwimDif_ = 1;
    /// The band a fish's body keeps to now: clear of the bed under it and under the surface.
    float fishFloor_ = -20, fishCeiling_ = 1;
    bool fishInterested_ = false, bodyPlaced_ = false, authoredRead_ = false;
    /// The creature component on the same object, found once.
    AnimalAI* myAi_ = nullptr;
    bool asleep_ = false, dead_ = false, running_ = false, placed_ = false, swimming_ = false;
};

} // namespace fm
