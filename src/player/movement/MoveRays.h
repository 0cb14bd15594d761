#pragma once
// Small ray tests the movement branches share: what counts as a ladder and the pair of wall rays.
#include "engine/physics/Physics.h"
#include "engine/scene/Object.h"

namespace fm::moveRays {

/// Ladders are found by their tag on the object hit.
inline bool isLadder(const RaycastHit& hit) { return hit.object && hit.object->tag == "Ladder"; }

/// Both wall rays, from `origin` along the two wall checks' forward directions, hit something: the
/// body stands square in a corner or against a wall that one ray alone could miss.
inline bool bothWallRaysHit(glm::vec3 origin, const Object* wall1, const Object* wall2, float reach, unsigned mask) {
    if (!wall1 || !wall2) return false;
    return Physics::raycast(origin, wall1->forward(), reach, mask, Triggers::Ignore) &&
           Physics::raycast(origin, wall2->forward(), reach, mask, Triggers::Ignore);
}

} // namespace fm::moveRays
