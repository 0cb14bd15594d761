/*
 * Moves a decorative creature about a box in its parent's space with one endless routine, started
 * on enabling. Each round glides to the current target, winds the walk down, rests and then draws
 * the next target. The target, the smoothing velocity and the smoothing time are shared between
 * chooseTarget and the routine, so a new target always brings a new smoothing time.
 */
#include "items/display/AnimateShopAnimal.h"

#include "engine/animation/Animator.h"
#include "engine/core/Log.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <algorithm>

namespace fm {

REGISTER_BEHAVIOUR(AnimateShopAnimal)
REGISTER_BEHAVIOUR(FootstepsForAnimalsInShop)

void AnimateShopAnimal::setMinWaitTimeFish() {
    closePos = 0.45f;
    // Both waits at 0.1 also fall under the 0.11 limit in fishManner, which is what turns on the
    // redrawing of near targets.
    minWait = 0.1f;
    maxWait = 0.1f;
    maxHeight = 2.5f;
    turnspeed = 1;
}

void AnimateShopAnimal::resetStartingPosAndRandomisePos(float setWalkSpeed) {
    speed = setWalkSpeed;
    object().setLocalPosition(randomPoint());
    // Clears the velocity left by the last glide, which would otherwise carry on from the new
    // spot.
    dampSpeed = vec3(0);
}

void AnimateShopAnimal::onEnable() { startRoutine(wonderAround(), "wonderAround"); }

vec3 AnimateShopAnimal::randomPoint() {
    const float x = random_.range(-walkDistance.x, walkDistance.x);
    const float y = random_.range(0.0f, maxHeight);
    const float z = random_.range(-walkDistance.y, walkDistance.y);
    return {x, y, z};
}

void AnimateShopAnimal::chooseTarget() {
    randomWalkPos = randomPoint();
    if (printpos)
        log::info("display creature heads for ({}, {}, {})", randomWalkPos.x, randomWalkPos.y, randomWalkPos.z);
    // The smoothing time grows with the distance: 4 units at speed 1 gives 2, at speed 2 gives 1.
    // The floor of 0.01 keeps a zero speed from dividing by zero.
    posDistance = glm::distance(object().localPosition(), randomWalkPos) * 0.5f / std::max(speed, 0.01f);
}

void AnimateShopAnimal::turnToTarget() {
    const vec3 toward = randomWalkPos - object().localPosition();
    // A zero vector has no direction to face, so the rotation stays as it is.
    if (math::isZero(toward)) return;
    const quat facing = math::lookRotation(toward);
    object().setLocalRotation(math::slerp(object().localRotation(), facing, Time::delta() * turnspeed));
}

void AnimateShopAnimal::setWalkingSpeed(float value) {
    walkingSpeed = std::clamp(value, 0.0f, 2.0f);
    if (walkAnim) walkAnim->setFloat("WalkingSpeed", walkingSpeed);
}

Routine AnimateShopAnimal::wonderAround() {
    float wait = random_.range(minWait, maxWait);
    // Without an animator the start is put off by one frame; the creature then moves either way,
    // as setWalkingSpeed skips a missing animator.
    if (!walkAnim) co_await nextFrame();
    chooseTarget();
    while (true) {
        // Glide toward the point, turning as it goes; the walk follows how far is left.
        while (glm::distance(object().localPosition(), randomWalkPos) > closePos) {
            const vec3 at = object().localPosition();
            object().setLocalPosition(math::smoothDamp(at, randomWalkPos, dampSpeed, posDistance, Time::delta()));
            turnToTarget();
            // Full walk down to 0.25 from the target, then falling in proportion: 0.1 away gives
            // 0.4.
            setWalkingSpeed(std::min(glm::distance(at, randomWalkPos) * 4, 1.0f));
            co_await nextFrame();
        }
        // Slow to a stop, still turning, then rest.
        while (walkingSpeed > 0) {
            turnToTarget();
            // Falls by a fixed step each frame, so a full walk takes about twenty frames to stop.
            // The clamp at 0 lets the loop end.
            setWalkingSpeed(walkingSpeed - 0.05f);
            co_await nextFrame();
        }
        setWalkingSpeed(0);
        co_await seconds(wait);
        wait = random_.range(minWait, maxWait);
        // The limit on redraws below keeps this finite in a box too small to hold a point far
        // enough away; the last draw then stands.
        chooseTarget();
        // A fish never dithers about one spot: it swims off somewhere well away.
        for (int redraw = 0; fishManner() && redraw < kFishRedraws &&
                             glm::distance(object().localPosition(), randomWalkPos) < kFishLeastMove;
             ++redraw)
            chooseTarget();
    }
}

} // namespace fm
