/*
 * Stateless helpers for numbers, vectors and rotations, with defined results for many degenerate
 * inputs such as zero lengths and equal bounds. Angles go in and come out in degrees and are
 * turned into radians only inside. The rotation functions build on the vector ones, and smoothing
 * over time keeps its velocity with the caller.
 */
#include "engine/math/Maths.h"

#include <glm/gtx/quaternion.hpp>

#include <algorithm>
#include <climits>
#include <cmath>

namespace fm::math {
namespace {
// The upper bound is exclusive because 2147483648 is one past the largest value. Casting a number
// outside the range would be undefined behaviour.
bool representable(double v) { return v >= -2147483648.0 && v < 2147483648.0; }
} // namespace

// Ties go to the even neighbour: 2.5 gives 2 and 3.5 gives 4. NaN gives 0, and anything out of
// range gives INT_MIN, whatever its sign.
std::int32_t roundHalfEven(double value) {
    if (std::isnan(value)) return 0;
    double r = std::nearbyint(value); // the default rounding mode is to nearest, ties to even
    return representable(r) ? static_cast<std::int32_t>(r) : INT_MIN;
}

std::int32_t truncate(double value) {
    if (std::isnan(value)) return 0;
    double t = std::trunc(value);
    return representable(t) ? static_cast<std::int32_t>(t) : INT_MIN;
}

// The result takes the sign of a, so -7 and 3 give -1; a zero divisor gives 0, not NaN.
float remainder(float a, float b) { return b == 0 ? 0 : std::fmod(a, b); }

float clamp01(float v) { return v < 0 ? 0 : (v > 1 ? 1 : v); }
float lerp(float a, float b, float t) { return a + (b - a) * clamp01(t); }
vec3 lerp(vec3 a, vec3 b, float t) { return a + (b - a) * clamp01(t); }
float lerpUnclamped(float a, float b, float t) { return a + (b - a) * t; }
float inverseLerp(float a, float b, float v) { return a == b ? 0 : clamp01((v - a) / (b - a)); }

float moveTowards(float current, float target, float maxDelta) {
    if (std::fabs(target - current) <= maxDelta) return target;
    return current + (target > current ? maxDelta : -maxDelta);
}

vec3 moveTowards(vec3 current, vec3 target, float maxDelta) {
    vec3 d = target - current;
    float len = glm::length(d);
    // The zero test matters when maxDelta is negative: the first test then fails, and the division
    // below would be by zero.
    if (len <= maxDelta || len == 0) return target;
    return current + d / len * maxDelta;
}

// A critically damped spring, with e approximating exp(-x). The caller must keep velocity between
// calls, since it is both read and written.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float dt, float maxSpeed) {
    smoothTime = std::max(0.0001f, smoothTime);
    float omega = 2.0f / smoothTime;
    float x = omega * dt;
    float e = 1.0f / (1.0f + x + 0.48f * x * x + 0.235f * x * x * x);
    float change = current - target;
    float original = target;
    float maxChange = maxSpeed * smoothTime;
    change = std::clamp(change, -maxChange, maxChange);
    target = current - change;
    float temp = (velocity + omega * change) * dt;
    velocity = (velocity - omega * temp) * e;
    float out = target + (change + temp) * e;
    // True when the step has passed the target: going from 0 to 10, an out of 10.5 is set to 10
    // and the velocity becomes 0.
    if ((original - current > 0) == (out > original)) {
        out = original;
        velocity = (out - original) / std::max(dt, 1e-6f);
    }
    return out;
}

vec3 smoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float dt, float maxSpeed) {
    vec3 out;
    // Each axis is damped by itself, so maxSpeed limits the axes separately and not the length of
    // the movement.
    for (int i = 0; i < 3; ++i) out[i] = smoothDamp(current[i], target[i], velocity[i], smoothTime, dt, maxSpeed);
    return out;
}

float easeOut(float t) {
    t = clamp01(t);
    return 1 - (1 - t) * (1 - t);
}

float smoothStep(float from, float to, float t) {
    t = clamp01(t);
    t = -2.0f * t * t * t + 3.0f * t * t;
    return to * t + from * (1.0f - t);
}

float deltaAngle(float a, float b) {
    // fmod leaves a value between -360 and 360, so one correction is enough: from 350 to 10 it
    // gives -340, then 20.
    float d = std::fmod(b - a, 360.0f);
    if (d > 180) d -= 360;
    if (d < -180) d += 360;
    return d;
}

// The result is not wrapped: going all the way from 350 to 10 gives 370.
float lerpAngle(float a, float b, float t) { return a + deltaAngle(a, b) * clamp01(t); }

vec3 normalized(vec3 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : vec3(0);
}
vec2 normalized(vec2 v) {
    float len = glm::length(v);
    return len > 1e-5f ? v / len : vec2(0);
}
bool nearlyEqual(vec3 a, vec3 b) {
    vec3 d = a - b;
    return glm::dot(d, d) < 1e-10f;
}

float angle(vec3 from, vec3 to) {
    float denom = std::sqrt(glm::dot(from, from) * glm::dot(to, to));
    if (denom < 1e-15f) return 0;
    // Rounding can push the cosine just past 1, where acos would return NaN, hence the clamp.
    return std::acos(std::clamp(glm::dot(from, to) / denom, -1.0f, 1.0f)) * kRad2Deg;
}

float signedAngle(vec3 from, vec3 to, vec3 axis) {
    float a = angle(from, to);
    return glm::dot(axis, glm::cross(from, to)) < 0 ? -a : a;
}

quat angleAxis(float degrees, vec3 axis) { return glm::angleAxis(degrees * kDeg2Rad, normalized(axis)); }

// Applied from right to left: first z, then x, then y. eulerAngles takes the matrix apart in this
// same order, so the two must change together.
quat euler(vec3 d) { return angleAxis(d.y, {0, 1, 0}) * angleAxis(d.x, {1, 0, 0}) * angleAxis(d.z, {0, 0, 1}); }

vec3 eulerAngles(quat q) {
    glm::mat3 m = glm::mat3_cast(glm::normalize(q));
    // m[column][row]; the rotation is Ry * Rx * Rz.
    float sx = std::clamp(-m[2][1], -1.0f, 1.0f);
    float x = std::asin(sx), y, z;
    if (std::fabs(sx) < 0.99999f) {
        y = std::atan2(m[2][0], m[2][2]);
        z = std::atan2(m[0][1], m[1][1]);
    } else {
        // Looking straight up or down, y and z turn about the same line and cannot be told apart,
        // so z is set to 0 and y takes the whole turn.
        y = std::atan2(-m[0][2], m[0][0]);
        z = 0;
    }
    auto wrap = [](float rad) {
        float deg = std::fmod(rad * kRad2Deg, 360.0f);
        if (deg < 0) deg += 360.0f;
        // A tiny negative angle plus 360 can round to exactly 360, which this brings back to 0.
        if (deg >= 360.0f) deg -= 360.0f;
        return deg;
    };
    return {wrap(x), wrap(y), wrap(z)};
}

quat lookRotation(vec3 forward, vec3 up) {
    vec3 f = normalized(forward);
    if (isZero(f)) return kIdentity;
    vec3 r = glm::cross(normalized(up), f);
    // When up is parallel to forward the cross product vanishes, so the x axis stands in, and then
    // z in case forward lies along x.
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(vec3(1, 0, 0), f);
    if (glm::dot(r, r) < 1e-10f) r = glm::cross(vec3(0, 0, 1), f);
    r = glm::normalize(r);
    // Recomputed from the other two, so the axes are perpendicular even when the given up is
    // tilted.
    vec3 u = glm::cross(f, r);
    glm::mat3 m(r, u, f); // columns: where x, y and z go
    return glm::normalize(glm::quat_cast(m));
}

quat fromToRotation(vec3 from, vec3 to) {
    vec3 a = normalized(from), b = normalized(to);
    if (isZero(a) || isZero(b)) return kIdentity;
    return glm::rotation(a, b);
}

quat lerp(quat a, quat b, float t) {
    t = clamp01(t);
    // A quaternion and its negative are the same rotation; flipping one makes the blend take the
    // shorter way.
    if (glm::dot(a, b) < 0) b = -b;
    return glm::normalize(
        quat(a.w + (b.w - a.w) * t, a.x + (b.x - a.x) * t, a.y + (b.y - a.y) * t, a.z + (b.z - a.z) * t));
}

quat slerp(quat a, quat b, float t) { return glm::normalize(glm::slerp(a, b, clamp01(t))); }

float angle(quat a, quat b) {
    float d = std::min(std::fabs(glm::dot(glm::normalize(a), glm::normalize(b))), 1.0f);
    // The dot product is the cosine of half the angle, hence the doubling. Differences below about
    // 0.16 degrees count as 0.
    return d > 1.0f - 1e-6f ? 0.0f : std::acos(d) * 2.0f * kRad2Deg;
}

quat rotateTowards(quat from, quat to, float maxDegrees) {
    float a = angle(from, to);
    // Closes the last tiny gap exactly and avoids dividing by zero below.
    if (a == 0) return to;
    return slerp(from, to, std::min(1.0f, maxDegrees / a));
}

} // namespace fm::math
