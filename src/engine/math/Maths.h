#pragma once
// The small numeric helpers every system shares, each with one agreed meaning.
#include "engine/math/Vec.h"

#include <cstdint>

namespace fm::math {

inline constexpr float kPi = 3.14159265358979f;
inline constexpr float kDeg2Rad = kPi / 180.0f;
inline constexpr float kRad2Deg = 180.0f / kPi;

/// Rounds to the nearest integer, halves to even (2.5 -> 2, 3.5 -> 4). Infinity and overflow give
/// INT_MIN, NaN gives 0.
std::int32_t roundHalfEven(double value);
/// Drops the fraction, toward zero (-2.7 -> -2); same out-of-range rule as roundHalfEven.
std::int32_t truncate(double value);
/// Remainder with the sign of the dividend (as C++'s %), for floats.
float remainder(float a, float b);
/// Wrapping 32-bit arithmetic, never undefined.
inline std::int32_t wrapAdd(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) + static_cast<std::uint32_t>(b));
}
inline std::int32_t wrapMul(std::int32_t a, std::int32_t b) {
    return static_cast<std::int32_t>(static_cast<std::uint32_t>(a) * static_cast<std::uint32_t>(b));
}

float clamp01(float v);
/// Clamped linear blend: t outside 0..1 is clamped.
float lerp(float a, float b, float t);
vec3 lerp(vec3 a, vec3 b, float t);
float lerpUnclamped(float a, float b, float t);
float inverseLerp(float a, float b, float v);
float moveTowards(float current, float target, float maxDelta);
vec3 moveTowards(vec3 current, vec3 target, float maxDelta);
/// Critically damped smoothing toward target; velocity is carried between calls.
float smoothDamp(float current, float target, float& velocity, float smoothTime, float deltaTime,
                 float maxSpeed = 1e30f);
vec3 smoothDamp(vec3 current, vec3 target, vec3& velocity, float smoothTime, float deltaTime, float maxSpeed = 1e30f);
float smoothStep(float from, float to, float t);
/// 0 to 1 eased out (quadratic): quick at first, slowing to rest at 1; t is clamped to 0..1.
float easeOut(float t);
/// Shortest signed difference between two angles in degrees.
float deltaAngle(float a, float b);
float lerpAngle(float a, float b, float t);

/// Unit vector, or zero when the length is at most 1e-5.
vec3 normalized(vec3 v);
vec2 normalized(vec2 v);
/// Vector equality as the game means it: squared distance below 1e-10.
bool nearlyEqual(vec3 a, vec3 b);
/// The zero vector means "not found".
inline bool isZero(vec3 v) { return glm::dot(v, v) < 1e-10f; }
float angle(vec3 from, vec3 to);
float signedAngle(vec3 from, vec3 to, vec3 axis);

/// Euler angles in degrees, applied z, then x, then y. Read back in 0..360.
quat euler(vec3 degrees);
inline quat euler(float x, float y, float z) { return euler(vec3(x, y, z)); }
vec3 eulerAngles(quat q);
/// Rotation facing `forward` with `up` kept upright; a zero forward gives the identity.
quat lookRotation(vec3 forward, vec3 up = kUp);
quat angleAxis(float degrees, vec3 axis);
quat fromToRotation(vec3 from, vec3 to);
/// Normalised linear and spherical blends, t clamped.
quat lerp(quat a, quat b, float t);
quat slerp(quat a, quat b, float t);
quat rotateTowards(quat from, quat to, float maxDegrees);
float angle(quat a, quat b);

} // namespace fm::math
