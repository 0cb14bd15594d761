#pragma once
// NavAgent: walks its object along the navigation mesh to a destination, turning toward where it
// goes, braking to arrive and keeping out of other agents' way (lower priority numbers go first).
// Writing the object's transform moves the agent there (knock-back, lunges). Enabled, active,
// stopped and on-mesh are separate states.
#include "engine/navigation/NavObstacle.h"
#include "engine/navigation/Navigation.h"
#include "engine/scene/Behaviour.h"

namespace fm {

class NavAgent : public Behaviour {
public:
    float speed = 3.5f;
    /// Degrees a second.
    float angularSpeed = 120;
    float acceleration = 8;
    float stoppingDistance = 0;
    float radius = 0.5f;
    float height = 2;
    float baseOffset = 0;
    /// 0 is the most important, 99 the least.
    int avoidancePriority = 50;
    unsigned areaMask = NavAreas::everything;
    bool updatePosition = true;
    bool updateRotation = true;
    bool autoBraking = true;
    bool autoTraverseOffMeshLink = true;
    bool isStopped = false;
    /// Keeps out of other solid agents as a body does: touching one, it no longer walks into it, so two
    /// meeting head-on stand face to face instead of passing through each other (people, who then let
    /// one another by).
    bool solid = false;
    /// An obstacle the agent carries itself (one it raises while it waits, for others to go round): it
    /// never steps away from that one.
    Ref<NavObstacle> ownObstacle;
    FIELDS(speed, angularSpeed, acceleration, stoppingDistance, radius, height, baseOffset, avoidancePriority, areaMask,
           updatePosition, updateRotation, autoBraking, autoTraverseOffMeshLink, isStopped, solid)

    /// Plans a path; false when there is no mesh near the agent or the destination.
    bool setDestination(glm::vec3 target);
    glm::vec3 destination() const { return destination_; }
    void resetPath();
    bool hasPath() const { return hasPath_; }
    NavPathStatus pathStatus() const { return path_.status; }
    const std::vector<glm::vec3>& corners() const { return path_.corners; }
    /// Distance left along the path (0 without one).
    float remainingDistance() const;
    /// Jumps to the nearest mesh point; false (and nothing moves) when there is none near.
    bool warp(glm::vec3 position);
    /// Where the agent is on the mesh, whether or not it moves its object.
    glm::vec3 nextPosition() const { return position_; }
    glm::vec3 velocity() const { return velocity_; }
    void setVelocity(glm::vec3 v) { velocity_ = v; }
    bool onMesh() const { return onMesh_; }
    /// Moves by an offset, staying on the mesh.
    void move(glm::vec3 offset);

    void onEnable() override;
    void onDisable() override;
    /// Advances the agent; called by the navigation module once a frame.
    void advance(float dt);
    /// The mesh changed under the agent: plan again.
    void meshChanged() { repath_ = true; }

private:
    bool place(glm::vec3 position, float searchRadius);
    void follow(float dt);
    glm::vec3 avoidance() const;
    /// The wanted velocity turned to pass round a non-carving obstacle in the way, and, for a solid
    /// agent, rid of what would walk it into another solid agent it touches.
    glm::vec3 steerClear(glm::vec3 desired) const;
    void writeTransform(float dt);

    NavPath path_;
    std::size_t corner_ = 0;
    glm::vec3 position_{0}, velocity_{0}, destination_{0};
    std::uint64_t poly_ = 0;
    std::uint64_t writtenVersion_ = 0;
    bool hasPath_ = false, onMesh_ = false, repath_ = false, placed_ = false;
};

} // namespace fm
