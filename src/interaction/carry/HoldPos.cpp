/*
 * Measures the motion of a hold point at each physics step and turns it into a throw strength from
 * 0 to 1. StartTrackingDistanceForThrow must come first, as it sets the pose the first step is
 * compared with; each step then updates pace, turn and the straight-run timer. The strength is
 * worked out from these only when GetMagitudeForCharacterMovement is asked.
 */
#include "interaction/carry/HoldPos.h"

#include "engine/core/Time.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"
#include "player/CharMovement.h"

#include <algorithm>
#include <cmath>

namespace fm {

namespace {
constexpr float kFullPace = 9;
constexpr float kNearlyFullPace = 0.85f;
constexpr float kStraightDegrees = 7;

float degreesBetween(quat a, quat b) {
    // A quaternion and its negative are the same rotation, so the sign is dropped. Turns under
    // about 0.16 degrees count as none.
    const float dot = std::abs(glm::dot(a, b));
    if (dot > 0.999999f) return 0;
    return glm::degrees(2.0f * std::acos(std::min(dot, 1.0f)));
}
} // namespace

HoldPos* HoldPos::of(Object& holdPoint, CharMovement* player) {
    HoldPos* hold = holdPoint.get<HoldPos>();
    if (!hold) hold = holdPoint.add<HoldPos>();
    if (player && !hold->parentChar) hold->parentChar = player;
    return hold;
}

void HoldPos::StartTrackingDistanceForThrow() {
    // Only the local player's hands are measured: the throw is simulated by the carrier's own peer.
    if (!parentChar || !parentChar->isLocalPlayer()) return;
    magnitude = 0;
    angle = 0;
    tracking = true;
    lastPosition = object().position();
    lastRotation = object().rotation();
}

void HoldPos::onPhysicsStep() {
    if (!tracking) return;
    const vec3 now = object().position();
    const quat turned = object().rotation();
    measure(glm::length(now - lastPosition), degreesBetween(turned, lastRotation), Time::fixedDelta());
    lastPosition = now;
    lastRotation = turned;
}

void HoldPos::measure(float distance, float degrees, float step) {
    magnitude = step > 0 ? std::clamp(distance / step / kFullPace, 0.0f, 1.0f) : 0;
    angle = degrees;
    AddToFullThrowTimer();
}

void HoldPos::AddToFullThrowTimer() {
    // One slow or turning step resets the whole run.
    if (magnitude >= kNearlyFullPace && angle <= kStraightDegrees) {
        if (timer < fullThrowTimer) timer += Time::fixedDelta();
    } else {
        timer = 0;
    }
}

float HoldPos::GetMagitudeForCharacterMovement() const {
    if (parentChar && parentChar->InJump) return 1;
    if (angle > kStraightDegrees) return 0;
    // At pace 1 the strength is 0.25 until the timer fills, then 1.
    if (timer < fullThrowTimer) return magnitude * 0.25f;
    return magnitude;
}

REGISTER_BEHAVIOUR(HoldPos)

} // namespace fm
