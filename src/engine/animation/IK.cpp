/*
 * Poses parts by turning them in world space, without moving or scaling them directly. A reach
 * first bends the middle joint until the chain has the right span, then swings it from the upper
 * joint; the swing depends on the bend being done. Aiming is a single capped turn.
 */
#include "engine/animation/IK.h"

#include "engine/math/Maths.h"
#include "engine/scene/Object.h"

#include <algorithm>
#include <cmath>

namespace fm::ik {

namespace {
void turnWorld(Object& part, quat delta) { part.setRotation(glm::normalize(delta * part.rotation())); }

// Law of cosines: the angle opposite side c, so sides 3, 4 and 5 give 90 degrees. The clamp keeps
// rounding from making acos return NaN.
float interiorAngle(float a, float b, float c) {
    float cosine = (a * a + b * b - c * c) / (2 * a * b);
    return std::acos(std::clamp(cosine, -1.0f, 1.0f));
}
} // namespace

void reach(Object& upper, Object& middle, Object& end, vec3 target, float weight) {
    if (weight <= 0) return;
    vec3 a = upper.position(), b = middle.position(), c = end.position();
    vec3 goal = math::lerp(c, target, std::min(weight, 1.0f));
    float upperLength = glm::length(b - a), lowerLength = glm::length(c - b);
    if (upperLength < 1e-5f || lowerLength < 1e-5f) return;
    // Stops just short of straight or fully folded: two 0.3 bones with a goal 1 away span 0.5999.
    float wanted = std::clamp(glm::length(goal - a), std::abs(upperLength - lowerLength) + 1e-4f,
                              upperLength + lowerLength - 1e-4f);

    // Bend the middle joint so the chain spans the wanted distance, in the chain's own plane
    // (a straight chain bends toward its forward side).
    vec3 axis = glm::cross(a - b, c - b);
    if (glm::dot(axis, axis) < 1e-10f) axis = glm::cross(c - a, middle.forward());
    if (glm::dot(axis, axis) < 1e-10f) axis = glm::cross(c - a, kRight);
    axis = glm::normalize(axis);
    float now = interiorAngle(upperLength, lowerLength, glm::length(c - a));
    float then = interiorAngle(upperLength, lowerLength, wanted);
    // A positive turn about this axis opens the joint: from 90 to 120 degrees is +30.
    turnWorld(middle, glm::angleAxis(then - now, axis));

    // Swing the whole chain from the upper joint toward the goal.
    vec3 reached = end.position() - a, toGoal = goal - a;
    if (glm::dot(reached, reached) > 1e-10f && glm::dot(toGoal, toGoal) > 1e-10f)
        turnWorld(upper, math::fromToRotation(reached, toGoal));
}

void aim(Object& part, vec3 target, float weight, float maxDegrees) {
    if (weight <= 0) return;
    vec3 want = math::normalized(target - part.position());
    if (math::isZero(want)) return;
    quat full = math::fromToRotation(part.forward(), want);
    float degrees = math::angle(kIdentity, full);
    // The cap applies before the weight: a 120 degree turn capped at 80 and weighted 0.5 turns 40.
    float limit = degrees > maxDegrees ? maxDegrees / degrees : 1.0f;
    turnWorld(part, math::slerp(kIdentity, full, std::min(weight, 1.0f) * limit));
}

} // namespace fm::ik
