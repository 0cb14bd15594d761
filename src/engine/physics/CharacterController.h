#pragma once
// CharacterController: a capsule that players move by asking, not by force. Each move slides along
// what it meets, climbs steps up to `stepOffset`, refuses slopes steeper than `slopeLimit` and
// reports whether it stands on ground. Other bodies and queries see it as a capsule collider.
#include "engine/physics/Collider.h"

namespace fm {

enum CollisionSides : unsigned { CollidedNone = 0, CollidedSides = 1, CollidedAbove = 2, CollidedBelow = 4 };

class CharacterController : public Collider {
public:
    float radius = 0.4f;
    float height = 1.8f;
    float stepOffset = 0.3f;
    /// Steepest walkable slope, in degrees.
    float slopeLimit = 45;
    float skinWidth = 0.02f;
    FIELDS(isTrigger, center, radius, height, stepOffset, slopeLimit, skinWidth)

    CharacterController() { center = {0, 0.9f, 0}; }
    ShapeSpec spec() const override { return {ShapeSpec::Capsule, {}, radius, height, 1}; }

    /// Moves by `delta` (gravity is the caller's), returning the sides that were hit.
    unsigned move(glm::vec3 delta);
    bool grounded() const { return grounded_; }
    /// The speed of the last move.
    glm::vec3 velocity() const { return velocity_; }
    /// The normal of the ground stood on (up when in the air).
    glm::vec3 groundNormal() const { return groundNormal_; }
    /// Puts the character there at once.
    void setPosition(glm::vec3 position);

private:
    bool grounded_ = false;
    glm::vec3 velocity_{0}, groundNormal_{0, 1, 0};
    /// What it stands on, and where that was at the last move.
    Ref<Collider> ground_;
    glm::vec3 groundAt_{0};
};

} // namespace fm
