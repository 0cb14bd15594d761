#pragma once
// Rigidbody: makes its object (and the colliders on it and its children) a simulated body. Dynamic
// bodies fall and are pushed; kinematic ones follow their transform and push others. Moves asked
// within one step add up, keep the body's velocity and stop at solids. A body at rest reports exactly
// zero velocity. Writing the object's transform (or moving its parent) carries the body along.
#include "engine/scene/Behaviour.h"

#include <memory>

namespace fm {

struct BodyState;

enum class ForceMode { Force, Acceleration, Impulse, VelocityChange };

/// Axes a body may not move or turn along.
enum Freeze : unsigned {
    FreezeNone = 0,
    FreezePositionX = 1,
    FreezePositionY = 2,
    FreezePositionZ = 4,
    FreezeRotationX = 8,
    FreezeRotationY = 16,
    FreezeRotationZ = 32,
    FreezeRotation = 56,
    FreezePosition = 7,
};

class Rigidbody : public Behaviour {
public:
    Rigidbody();
    Rigidbody(const Rigidbody& other);
    ~Rigidbody() override;

    float mass = 1;
    float drag = 0;
    float angularDrag = 0.05f;
    bool kinematic = false;
    bool useGravity = true;
    unsigned constraints = FreezeNone;
    /// Drawn between its last two steps, so that it moves smoothly at any frame rate.
    bool interpolate = false;
    FIELDS(mass, drag, angularDrag, kinematic, useGravity, constraints, interpolate)

    glm::vec3 velocity() const;
    void setVelocity(glm::vec3 v);
    glm::vec3 angularVelocity() const;
    void setAngularVelocity(glm::vec3 w);
    void addForce(glm::vec3 force, ForceMode mode = ForceMode::Force);
    void addTorque(glm::vec3 torque, ForceMode mode = ForceMode::Force);

    /// Where the body is, including moves asked this step.
    glm::vec3 position() const;
    glm::quat rotation() const;
    /// Moves the body during the next step; several calls in one step add up.
    void movePosition(glm::vec3 target);
    void moveRotation(glm::quat target);
    /// Puts the body there at once, keeping its velocity.
    void teleport(glm::vec3 position);
    bool sleeping() const;
    void wakeUp();

    void onEnable() override;
    void onDisable() override;

    BodyState& state() { return *state_; }
    const BodyState& state() const { return *state_; }

private:
    std::unique_ptr<BodyState> state_;
};

} // namespace fm
