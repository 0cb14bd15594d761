#include "engine/physics/CharacterController.h"

#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Layers.h"
#include "engine/physics/Physics.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Registry.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

namespace fm {
namespace {

/// One move of the capsule through the world, in small named steps.
struct Mover {
    PhysicsWorld& world;
    btCapsuleShape shape;
    glm::vec3 offset;
    const btCollisionObject* self;
    const Object* owner;
    unsigned mask;
    float skin;
    float walkable;
    unsigned sides = CollidedNone;

    /// Sweeps straight along `delta`, stopping a skin short of what it hits.
    SweepHit sweepBy(glm::vec3& position, glm::vec3 delta) {
        float length = glm::length(delta);
        if (length < 1e-6f) return {};
        glm::vec3 from = position + offset;
        SweepHit hit = world.sweep(&shape, from, from + delta, {1, 0, 0, 0}, mask, self, false, owner);
        float travel = hit.hit ? std::max(0.f, hit.fraction * length - skin) : length;
        position += delta * (travel / length);
        return hit;
    }

    /// Sweeps and slides along what it meets; steep faces act as walls.
    void slide(glm::vec3& position, glm::vec3 delta) {
        for (int i = 0; i < 4 && glm::length(delta) > 1e-5f; ++i) {
            glm::vec3 before = position;
            SweepHit hit = sweepBy(position, delta);
            if (!hit.hit) return;
            delta -= position - before;
            glm::vec3 n = hit.normal;
            if (n.y < walkable) {
                sides |= n.y < -0.5f ? CollidedAbove : CollidedSides;
                glm::vec3 flat = math::normalized(glm::vec3(n.x, 0, n.z));
                if (!math::isZero(flat)) n = flat;
            }
            delta -= n * glm::dot(delta, n);
        }
    }
};

/// A capsule resting on an edge meets it at a slant; what counts is the face just inside the edge.
bool walkableUnder(const SweepHit& hit, glm::vec3 position) {
    glm::vec3 inward = math::normalized(glm::vec3(hit.point.x - position.x, 0, hit.point.z - position.z));
    glm::vec3 probe = hit.point + inward * 0.02f + glm::vec3(0, 0.05f, 0);
    RaycastHit below;
    if (!Physics::raycast(probe, {0, -1, 0}, below, 0.1f, ~0u, Triggers::Ignore)) return false;
    return below.normal.y >= std::cos(45 * math::kDeg2Rad);
}

} // namespace

unsigned CharacterController::move(glm::vec3 delta) {
    Physics::syncTransforms();
    auto& world = PhysicsWorld::get();
    glm::vec3 scale = glm::abs(object().lossyScale());
    float r = std::max(1e-3f, radius * std::max(scale.x, scale.z));
    float h = std::max(0.f, height * scale.y - 2 * r);
    Mover mover{world,          btCapsuleShape(std::max(1e-3f, r - skinWidth), h),
                center * scale, state().object,
                &object(),      Layers::collisionMask(object().layer()),
                skinWidth,      std::cos(slopeLimit * math::kDeg2Rad)};
    glm::vec3 start = object().position();
    glm::vec3 position = start;
    bool wasGrounded = grounded_;
    // Standing on something that moved since the last move (a lift, a boat): go with it.
    if (Collider* floor = ground_.get(); wasGrounded && floor && floor->isActiveAndEnabled())
        delta += floor->object().position() - groundAt_;
    glm::vec3 horizontal(delta.x, 0, delta.z);

    // Lift by the step height, walk, then come back down onto whatever is there.
    float lift = wasGrounded && glm::length(horizontal) > 1e-5f ? stepOffset : 0;
    float lifted = position.y;
    if (delta.y > 0) mover.slide(position, {0, delta.y, 0});
    mover.sweepBy(position, {0, lift, 0});
    lifted = position.y - lifted - std::max(0.f, delta.y);
    mover.slide(position, horizontal);
    float down = std::max(0.f, lifted) + std::max(0.f, -delta.y) + (wasGrounded ? stepOffset : 0) + 2 * skinWidth;
    glm::vec3 beforeDown = position;
    SweepHit ground = mover.sweepBy(position, {0, -down, 0});
    grounded_ = ground.hit && (ground.normal.y >= mover.walkable || walkableUnder(ground, position));
    ground_ = grounded_ ? ground.collider : nullptr;
    if (grounded_) {
        groundAt_ = ground.collider->object().position();
        mover.sides |= CollidedBelow;
        groundNormal_ = ground.normal;
    } else {
        groundNormal_ = {0, 1, 0};
        // In the air: fall only as far as asked, not the extra probe below.
        float asked = std::max(0.f, lifted) + std::max(0.f, -delta.y);
        position.y = std::max(position.y, beforeDown.y - asked);
        if (ground.hit && ground.normal.y < mover.walkable) {
            // A steep face below: slide off it rather than stand on it.
            mover.slide(position, {0, -std::max(0.f, -delta.y) * 0.5f, 0});
        }
    }
    object().setPosition(position);
    float dt = Time::delta() > 0 ? Time::delta() : 1;
    velocity_ = (position - start) / dt;
    return mover.sides;
}

void CharacterController::setPosition(glm::vec3 position) {
    object().setPosition(position);
    velocity_ = glm::vec3(0);
    Physics::syncTransforms();
}

REGISTER_BEHAVIOUR(CharacterController)

} // namespace fm
