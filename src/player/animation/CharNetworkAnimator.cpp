/*
 * Turns the distance covered between physics steps into a raw desiredTravelSpeed and an eased
 * travelSpeed, then feeds them to the animator and the hair spring. step refreshes the ground
 * contact first and then takes the local or the remote path. Both paths call measure before
 * smoothHair, which reads the value measure has just written. lastPos and lastPosVehicle carry the
 * previous position from step to step, so they are stored only after measuring.
 */
#include "player/animation/CharNetworkAnimator.h"

#include "engine/animation/Animator.h"
#include "engine/animation/SpringBone.h"
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "looks/equip/EquipItemToChar.h"
#include "player/CharMovement.h"
#include "vehicles/Vehicle.h"

#include <algorithm>

namespace fm {

std::uint32_t CharNetworkAnimator::groundedAnimName = 0, CharNetworkAnimator::walkingAnimName = 0,
              CharNetworkAnimator::swimmingAnimName = 0, CharNetworkAnimator::underwaterAnimName = 0,
              CharNetworkAnimator::usingAnimName = 0, CharNetworkAnimator::blockingAnimName = 0,
              CharNetworkAnimator::climbingAnimName = 0;

namespace {
float clamp01(float v) { return std::clamp(v, 0.f, 1.f); }
} // namespace

void CharNetworkAnimator::onStart() {
    groundedAnimName = Animator::idOf("Grounded");
    walkingAnimName = Animator::idOf("WalkSpeed");
    swimmingAnimName = Animator::idOf("Swimming");
    underwaterAnimName = Animator::idOf("UnderWater");
    usingAnimName = Animator::idOf("Using");
    blockingAnimName = Animator::idOf("Blocking");
    climbingAnimName = Animator::idOf("Climbing");
    if (!myMovement) myMovement = object().getInParents<CharMovement>();
    if (!myAnim) myAnim = object().getInChildren<Animator>();
    // Without this the first step would measure from the origin and report a huge speed.
    lastPos = object().position();
}

void CharNetworkAnimator::onPhysicsStep() { step(Time::fixedDelta()); }

bool CharNetworkAnimator::touches(float radius, unsigned layers) const {
    // An empty mask touches nothing, so a character without a CharMovement counts as neither
    // grounded nor swimming.
    return layers != 0 && Physics::checkSphere(object().position(), radius, layers, Triggers::Hit);
}

void CharNetworkAnimator::measure(vec3 from, vec3 to, float t, bool moving) {
    if (moving) {
        // 4.5 units per second gives 0.5. The eased value then closes part of the gap: 12% in a
        // step of 0.02 s.
        desiredTravelSpeed = glm::distance(from, to) / t / 9;
        travelSpeed += (desiredTravelSpeed - travelSpeed) * clamp01(6 * t);
    } else {
        // In the air the raw speed is a fixed 0.75, which holds the hair target at 0.25, while
        // travelSpeed decays toward zero.
        desiredTravelSpeed = 0.75f;
        travelSpeed += (0 - travelSpeed) * clamp01(2 * t);
    }
}

void CharNetworkAnimator::step(float t) {
    // measure divides by t, so zero must not get through.
    if (t <= 0) return;
    CharMovement* move = myMovement.get();
    grounded = touches(0.3f, move ? move->jumpLayers : 0u);
    if (navMeshObsticle && navMeshObsticle->activeSelf() != grounded) navMeshObsticle->setActive(grounded);
    // stepLocal dereferences myMovement unchecked and relies on this test.
    if (move && move->isLocalPlayer())
        stepLocal(t);
    else
        stepRemote(t);
}

void CharNetworkAnimator::stepLocal(float t) {
    CharMovement& move = *myMovement;
    // The local copy's parameters come from its movement code; the measured speed only feeds the hair
    // and a vehicle that animates its driver.
    bool drivenByVehicle = move.driving && move.driving->animateCharAsWell;
    if (hairSpring || drivenByVehicle) {
        measure(lastPos, object().position(), t, move.grounded || move.swimming || move.underWater);
        if (drivenByVehicle && myAnim) myAnim->setFloat(walkingAnimName, travelSpeed * 2);
        if (hairSpring) smoothHair(t);
    }
    // Stored even when nothing was measured, so hair put on later starts from one step's distance
    // and not from the whole way walked since.
    lastPos = object().position();
}

void CharNetworkAnimator::stepRemote(float t) {
    CharMovement* move = myMovement.get();
    swimming = touches(0.1f, move ? move->swimLayers : 0u);
    bool hasParent = object().parent() != nullptr;
    if (!standingOnVehicle && hasParent) {
        standingOnVehicle = true;
        // Starting from the present local position makes the first measured distance zero instead
        // of a jump from an earlier ride.
        lastPosVehicle = object().localPosition();
    } else if (standingOnVehicle && !hasParent) {
        standingOnVehicle = false;
    }
    bool underWater = move && move->underWater;
    bool climbing = move && move->climbing;
    if (standingOnVehicle) {
        // On a moving vehicle only movement relative to the deck counts.
        measure(lastPosVehicle, object().localPosition(), t, grounded);
        lastPosVehicle = object().localPosition();
    } else {
        measure(lastPos, object().position(), t, grounded || swimming || underWater || climbing);
    }
    // Kept current during a ride too, so that stepping off does not count the vehicle's travel as
    // walking.
    lastPos = object().position();
    if (myAnim) {
        myAnim->setBool(groundedAnimName, grounded);
        myAnim->setBool(climbingAnimName, climbing);
        myAnim->setFloat(walkingAnimName, travelSpeed * 2);
        bool helmet = false;
        // A negative divingHelmet skips the comparison, so it can't match an equally negative
        // headId.
        if (move && move->divingHelmet >= 0)
            if (auto* equip = move->object().get<EquipItemToChar>()) helmet = equip->headId == move->divingHelmet;
        // With the diving helmet a character walks on the sea floor instead of swimming.
        myAnim->setBool(swimmingAnimName, underWater && helmet ? false : swimming);
        myAnim->setBool(underwaterAnimName, underWater && helmet ? false : underWater);
    }
    if (hairSpring) smoothHair(t);
}

void CharNetworkAnimator::smoothHair(float t) {
    // A raw speed of 0 gives 1, 0.5 gives 0.5, and anything from 0.85 up stays at 0.15. Above 0.5
    // the shorter smoothing time makes the hair react faster.
    float target = std::clamp(1 - desiredTravelSpeed, 0.15f, 1.f);
    float smoothing = desiredTravelSpeed > 0.5f ? 0.05f : 0.15f;
    hairSpring->dynamicRatio = math::smoothDamp(hairSpring->dynamicRatio, target, hairVel, smoothing, t);
}

REGISTER_BEHAVIOUR(CharNetworkAnimator)

} // namespace fm
