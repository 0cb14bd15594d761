#pragma once
// AnimateShopAnimal: a creature that is only decoration, in a tank, a terrarium or a shop pen. On
// every peer, with no navigation, physics or network, it picks a random point in a box about its
// resting place, glides there with smoothed motion, turns toward it, slows, pauses and picks again.
// A fish uses a quicker, tighter manner and always swims somewhere well away from where it is.
//
// FootstepsForAnimalsInShop takes the little footstep events of a display creature's walk, which
// must make no sound or dust in a shop.
#include "engine/animation/Animator.h"
#include "engine/core/Fields.h"
#include "engine/math/Random.h"
#include "engine/math/Vec.h"
#include "engine/scene/Behaviour.h"
#include "engine/scene/Routine.h"

namespace fm {

class AnimateShopAnimal : public Behaviour {
public:
    /// Half the range of the targets in local x (first) and local z (second).
    vec2 walkDistance{1, 1};
    Ref<Animator> walkAnim;
    /// Divides the smoothing time: higher is brisker.
    float speed = 1;
    float minWait = 0.5f, maxWait = 2;
    /// Targets lie from 0 up to this local height.
    float maxHeight = 0;
    float turnspeed = 2.5f;
    bool printpos = false;
    /// Within this of a target it counts as reached.
    float closePos = 0.25f;
    FIELDS(walkDistance, walkAnim, speed, minWait, maxWait, maxHeight, turnspeed, printpos, closePos)

    vec3 dampSpeed{0};
    float posDistance = 1;
    vec3 randomWalkPos{0};
    /// The walk's speed as the animator reads it ("WalkingSpeed"), kept here as well.
    float walkingSpeed = 0;

    /// A fish's wander: near misses refused, no pause to speak of, more height, slower turns.
    void setMinWaitTimeFish();
    /// Sets the briskness and puts the creature at once on a random point (its target stays).
    void resetStartingPosAndRandomisePos(float setWalkSpeed);
    /// Seeds the creature's own draws, so displays never touch the shared generator.
    void seed(std::int32_t value) { random_.reseed(value); }

    /// A fish wanders at least this far each time, unless every draw falls nearer.
    static constexpr float kFishLeastMove = 1.5f;
    static constexpr int kFishRedraws = 30;

    void onEnable() override;

private:
    Routine wonderAround();
    vec3 randomPoint();
    void chooseTarget();
    void turnToTarget();
    void setWalkingSpeed(float value);
    bool fishManner() const { return minWait <= 0.11f && maxWait <= 0.11f; }
    RandomSource random_;
};

class FootstepsForAnimalsInShop : public Behaviour {
public:
    void makeSmallFootStep() {}
};

} // namespace fm
