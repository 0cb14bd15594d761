#pragma once
// PhysicsWorld: the engine module that owns the simulated world. Each fixed step it brings colliders
// and bodies up to date with their objects, applies the moves asked of bodies, steps the simulation,
// writes dynamic bodies back to their objects and delivers triggers and contacts. Engine-internal:
// game code uses Physics, the colliders and Rigidbody.
#include "engine/core/Module.h"
#include "engine/physics/Collider.h"
#include "engine/physics/Physics.h"
#include "engine/physics/Rigidbody.h"

#include <glm/glm.hpp>
#include <glm/gtc/quaternion.hpp>

#include <array>
#include <cstdint>
#include <map>
#include <memory>
#include <unordered_map>
#include <vector>

class btCollisionShape;
class btCollisionObject;
class btRigidBody;
class btCompoundShape;
class btDiscreteDynamicsWorld;
class btTypedConstraint;
class btConvexShape;

namespace fm {

struct BulletParts;

/// The first thing a swept shape meets.
struct SweepHit {
    bool hit = false;
    float fraction = 1;
    glm::vec3 point{0}, normal{0};
    Collider* collider = nullptr;
};

/// Builds the simulation shape for a collider spec at a world scale (null when there is nothing).
btCollisionShape* buildShape(const ShapeSpec& spec, glm::vec3 scale);
void destroyShape(btCollisionShape* shape);

/// A collision object near a trigger, as the trigger's last scan saw it. When none of them has
/// changed since, neither has what the trigger touches, and the exact test is skipped.
struct TriggerNeighbour {
    const btCollisionObject* object = nullptr;
    std::uint64_t revision = 0;
    int layer = 0;
    std::array<float, 12> pose{};
    bool operator==(const TriggerNeighbour&) const = default;
};

/// What the world keeps for each collider.
struct ColliderState {
    btCollisionShape* shape = nullptr;
    /// Own collision object, when the collider is static.
    btCollisionObject* object = nullptr;
    /// The body whose compound holds the shape, when it has one.
    Rigidbody* body = nullptr;
    ShapeSpec builtSpec{};
    glm::vec3 builtScale{0};
    bool builtTrigger = false;
    int builtLayer = -1;
    unsigned builtMatrix = 0;
    std::uint64_t syncedVersion = 0;
    bool registered = false;
    /// Its place in the world's list of watches.
    std::size_t watchSlot = 0;
    /// Placement inside the body's compound, relative to the body.
    glm::mat4 builtLocal{0};
    int childIndex = -1;
    /// For triggers: what was inside at the last step, by collider id.
    std::map<std::uint64_t, Ref<Collider>> inside;
    /// Renewed whenever the collision object is made, re-entered or its shape changes.
    std::uint64_t revision = 0;
    /// For triggers: what lay within reach at the last step, and the mask it was tested with.
    std::vector<TriggerNeighbour> neighbours;
    unsigned scannedMask = 0;
    /// For triggers: the pass of `deliverTriggers` that last found `neighbours` true, and the box it
    /// searched then; a trigger checked in the pass before, whose box held and near which nothing
    /// changed, skips the search.
    std::uint64_t scannedPass = 0;
    std::array<float, 6> scannedBox{};
    /// The body found up the hierarchy, kept while the scene's shape (Object::structureVersion) holds.
    Rigidbody* foundBody = nullptr;
    std::uint64_t foundBodyVersion = 0;
};

/// What the world keeps for each body.
struct BodyState {
    btRigidBody* body = nullptr;
    btCompoundShape* compound = nullptr;
    std::vector<Collider*> colliders;
    bool registered = false;
    bool compoundDirty = true;
    int builtLayer = -1;
    unsigned builtMatrix = 0;
    std::uint64_t syncedVersion = 0;
    glm::vec3 pendingMove{0};
    bool hasMove = false;
    glm::quat pendingRotation{1, 0, 0, 0};
    bool hasRotation = false;
    // Values held while the body is not in the world yet.
    glm::vec3 velocity{0}, angularVelocity{0};
    /// Velocity before the last step, which contacts report (the solver has stopped it since).
    glm::vec3 velocityBeforeStep{0};
    float builtMass = -1;
    // The last two stepped poses, for drawing interpolated bodies between them.
    glm::vec3 previousPosition{0}, currentPosition{0};
    glm::quat previousRotation{1, 0, 0, 0}, currentRotation{1, 0, 0, 0};
    glm::vec3 force{0}, torque{0};
    /// Renewed whenever the body re-enters the world or its compound changes.
    std::uint64_t revision = 0;
};

class Joint;

/// What the world keeps for each joint.
struct JointState {
    btTypedConstraint* constraint = nullptr;
    bool registered = false;
    /// The body's pose relative to the connected body (or the world) when the joint was made.
    glm::vec3 bindPosition{0};
    glm::quat bindRotation{1, 0, 0, 0};
    bool bound = false;
    bool toWorld = false;
    const void* builtFor = nullptr;
};

class PhysicsWorld : public EngineModule {
public:
    PhysicsWorld();
    ~PhysicsWorld() override;
    std::string_view name() const override { return "physics"; }
    int order() const override { return 20; }
    void physicsStep() override;
    void beforeRender() override;
    void shutdown() override;

    /// The module, created on first use.
    static PhysicsWorld& get();
    static PhysicsWorld* find() { return instance_; }
    btDiscreteDynamicsWorld& bullet();

    void add(Collider* c);
    void remove(Collider* c);
    void add(Rigidbody* b);
    void remove(Rigidbody* b);
    void add(Joint* j);
    void remove(Joint* j);
    /// Brings every collider and body up to date with its object.
    void sync();
    /// The same for queries: skipped when nothing moved or changed since the last one this frame.
    void syncForQuery();
    const std::vector<Collider*>& colliders() const { return colliders_; }
    const std::vector<Rigidbody*>& bodies() const { return bodies_; }
    static Collider* colliderOf(const btCollisionShape* shape);
    /// The shape of a body that has no collider yet.
    btCollisionShape& placeholderShape();
    /// The collider of a collision object's part (the child index for bodies).
    static Collider* colliderOf(const btCollisionObject* object, int part);
    /// Sweeps a convex shape from one pose to another. The collision object `ignore` and colliders on
    /// `ignoreBelow` or its descendants are skipped, as are hits the shape starts in while moving away.
    SweepHit sweep(const btConvexShape* shape, glm::vec3 from, glm::vec3 to, glm::quat rotation, unsigned mask,
                   const btCollisionObject* ignore, bool hitTriggers, const Object* ignoreBelow = nullptr,
                   bool slideOverSlopes = false);
    /// Colliders touching a collision object that is not (necessarily) in the world; still colliders
    /// that `worth` (when given) turns down are left out untested.
    std::vector<Collider*> touching(btCollisionObject& probe, unsigned mask, bool hitTriggers,
                                    const ColliderFilter* worth = nullptr);

private:
    /// Brings up to date only what has moved since the last full look, when no field can have changed.
    void syncMoved();
    void syncCollider(Collider* c);
    /// Gives a static trigger its shape at a new scale without taking it out of the world.
    void rescaleInPlace(Collider* c, glm::vec3 scale);
    void syncBody(Rigidbody* b);
    void buildBody(Rigidbody* b);
    void detach(Collider* c);
    void wakeBodiesNear(btCollisionObject& removed);
    void applyMoves(Rigidbody* b);
    void writeBack(Rigidbody* b);
    void deliverTriggers();
    /// Fills `now` with what a trigger touches; false, leaving it empty, when nothing within reach has
    /// changed since the last step, so that what was inside is inside still.
    /// `settled`: nothing changed during the last pass, so what each trigger found then still holds.
    bool rescanTrigger(Collider& trigger, std::map<std::uint64_t, Ref<Collider>>& now, bool settled);
    /// `expected`: room to make at once (what lay there at the last step), so the gathering seldom regrows.
    std::vector<TriggerNeighbour> neighboursOf(const btCollisionObject& trigger, std::size_t expected = 0);
    /// Compares every collision object with how the last call saw it, and keeps the boxes of those
    /// that changed, came or went (both where they were and where they are); true when any did.
    bool noteChangedObjects();
    /// Whether a box meets any of the boxes kept by the last `noteChangedObjects`.
    bool nearChange(const std::array<float, 6>& box) const;
    std::uint64_t nextRevision() { return ++revisions_; }
    void deliverContacts();
    void buildJoint(Joint* j);
    void dropJoint(Joint* j);

    static PhysicsWorld* instance_;
    std::unique_ptr<BulletParts> parts_;
    std::vector<Collider*> colliders_;
    /// Each collider's object and the transform version last synchronised, packed for quick scans.
    struct Watch {
        Collider* collider;
        const Object* object;
        std::uint64_t version;
    };
    std::vector<Watch> watches_;
    /// The colliders on each watched object, to find the watches of the objects filed as moved.
    std::unordered_map<const Object*, std::vector<Collider*>> collidersOn_;
    std::vector<std::size_t> movedSlots_;
    std::vector<Rigidbody*> bodies_;
    std::vector<Joint*> joints_;
    bool changed_ = true;
    double lastStepTime_ = 0;
    std::uint64_t syncedMoves_ = 0, syncedFrame_ = ~0ull, syncedDestructions_ = 0;
    std::map<std::pair<std::uint64_t, std::uint64_t>, int> touching_;
    std::uint64_t revisions_ = 0;
    /// Each collision object as the last look over them saw it, with its box in the broad phase.
    struct SeenObject {
        TriggerNeighbour seen;
        std::array<float, 6> box{};
    };
    std::vector<SeenObject> seenObjects_;
    std::vector<std::array<float, 6>> changedBoxes_;
    std::uint64_t triggerPass_ = 0;
    /// Something changed while the last pass told triggers what touched them (a callback moved, made
    /// or removed a thing): what they found then may not hold, so every trigger searches again.
    bool changedDuringPass_ = true;
};

} // namespace fm
