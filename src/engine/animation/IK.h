#pragma once
// Inverse kinematics on part objects: a two-bone reach (arm or leg) and a weighted look-at that
// turns the body a little and the head the rest. Both work on world transforms and write local ones.
#include "engine/math/Vec.h"

namespace fm {

class Object;

namespace ik {

/// Bends upper and middle so that `end` reaches `target` (as near as the chain allows), keeping the
/// chain's current bending plane. `weight` blends from the animated pose (0) to the full reach (1).
void reach(Object& upper, Object& middle, Object& end, vec3 target, float weight);

/// Turns `part` so that its forward (+z) points at `target`, by `weight` of the full turn, at most
/// `maxDegrees`.
void aim(Object& part, vec3 target, float weight, float maxDegrees = 80);

} // namespace ik
} // namespace fm
