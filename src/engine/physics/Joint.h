#pragma once
// Joints hold a body to another body (or to the world) at an anchor; ragdolls are built of them.
// A joint remembers the pose it was made in, so a limb thrown about can be put back exactly.
#include "engine/physics/Rigidbody.h"

namespace fm {

struct JointState;

class Joint : public Behaviour {
public:
    Joint();
    Joint(const Joint& other);
    ~Joint() override;

    /// The other body; empty holds this one to the world.
    Ref<Rigidbody> connectedBody;
    /// Where the joint sits, in this object's space.
    glm::vec3 anchor{0};
    /// The hinge axis, or the twist axis of a cone, in this object's space.
    glm::vec3 axis{1, 0, 0};

    /// Puts this body back where it was, relative to the connected body, when the joint was made.
    void restoreAnchor();
    /// Whether the simulation holds the joint now.
    bool active() const;

    void onEnable() override;
    void onDisable() override;
    JointState& state() { return *state_; }

private:
    std::unique_ptr<JointState> state_;
};

/// Turns about one axis, optionally between two angles (degrees).
class HingeJoint : public Joint {
public:
    bool useLimits = false;
    float minAngle = -45, maxAngle = 45;
    FIELDS(connectedBody, anchor, axis, useLimits, minAngle, maxAngle)
};

/// Swings inside a cone about the axis and twists a little around it (degrees): shoulders, hips.
class ConeJoint : public Joint {
public:
    float swing1 = 45, swing2 = 45, twist = 20;
    FIELDS(connectedBody, anchor, axis, swing1, swing2, twist)
};

} // namespace fm
