#pragma once
// Collider: the shape of an object for bodies, triggers and queries. A collider under a Rigidbody
// (on its object or a parent) becomes part of that body; any other collider is static and follows its
// object's transform. A trigger never blocks anything: it reports what enters, stays and leaves, to
// the behaviours on its object (and on its body's object) and to the ones on what entered.
#include "engine/physics/TriangleMesh.h"
#include "engine/scene/Behaviour.h"

#include <cstdint>
#include <memory>

namespace fm {

class Rigidbody;
struct ColliderState;

/// One contact between two colliders, as delivered to onCollision of each side.
struct Collision {
    /// The other side.
    Collider* collider = nullptr;
    Rigidbody* rigidbody = nullptr;
    Object* object = nullptr;
    /// Velocity of this side relative to the other, at the first contact point.
    glm::vec3 relativeVelocity{0};
    glm::vec3 point{0};
    /// Points from the other side toward this one.
    glm::vec3 normal{0, 1, 0};
    float relativeSpeed() const { return glm::length(relativeVelocity); }
};

/// What a collider's shape is made from; the world rebuilds the shape when this changes.
struct ShapeSpec {
    enum Kind { Box, Sphere, Capsule, Mesh } kind = Box;
    glm::vec3 size{1};
    float radius = 0.5f, height = 2;
    int direction = 1;
    const TriangleMesh* mesh = nullptr;
    bool operator==(const ShapeSpec&) const = default;
};

class Collider : public Behaviour {
public:
    Collider();
    Collider(const Collider& other);
    ~Collider() override;

    bool isTrigger = false;
    glm::vec3 center{0};

    /// The body this collider belongs to, or null when static.
    Rigidbody* attachedRigidbody() const;
    /// Creation order; queries list colliders in this order.
    std::uint64_t id() const { return id_; }
    /// World-space box around the shape, as last synchronised.
    void bounds(glm::vec3& min, glm::vec3& max) const;
    /// The shape to build now; subclasses describe themselves.
    virtual ShapeSpec spec() const = 0;

    void onEnable() override;
    void onDisable() override;

    ColliderState& state() { return *state_; }
    const ColliderState& state() const { return *state_; }

private:
    std::unique_ptr<ColliderState> state_;
    std::uint64_t id_;
};

/// A box of `size`, centred on `center` in the object's space.
class BoxCollider : public Collider {
public:
    glm::vec3 size{1};
    FIELDS(isTrigger, center, size)
    ShapeSpec spec() const override { return {ShapeSpec::Box, size}; }
};

class SphereCollider : public Collider {
public:
    float radius = 0.5f;
    FIELDS(isTrigger, center, radius)
    ShapeSpec spec() const override { return {ShapeSpec::Sphere, {}, radius}; }
};

/// A capsule along `direction` (0 x, 1 y, 2 z); `height` includes both caps.
class CapsuleCollider : public Collider {
public:
    float radius = 0.5f;
    float height = 2;
    int direction = 1;
    FIELDS(isTrigger, center, radius, height, direction)
    ShapeSpec spec() const override { return {ShapeSpec::Capsule, {}, radius, height, direction}; }
};

/// Non-convex triangle geometry baked at run time. A replacement mesh takes over one frame after it
/// is set, and the old shape keeps colliding until then, so nothing falls through the swap. When the
/// mesh is destroyed the collider has no shape.
class MeshCollider : public Collider {
public:
    FIELDS(isTrigger, center)
    void setMesh(std::shared_ptr<TriangleMesh> mesh);
    const std::shared_ptr<TriangleMesh>& mesh() const { return mesh_; }
    ShapeSpec spec() const override;

private:
    mutable std::shared_ptr<TriangleMesh> mesh_, pending_;
    mutable bool hasPending_ = false; // pending_ may be empty: the shape is then removed
    std::uint64_t pendingFrame_ = 0;
};

} // namespace fm
