/*
 * Ties a joint's Bullet constraint to the bodies it links. Enabling a joint registers it with the
 * world; buildJoint makes the constraint once the needed bodies are there, drops it when one goes
 * and makes it anew for another. The first build also records the pose that restoreAnchor returns
 * to. JointState carries this between calls, and dropJoint frees the constraint.
 */
#include "engine/math/Maths.h"
#include "engine/physics/Joint.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"
#include "engine/scene/Registry.h"

#include <btBulletDynamicsCommon.h>
#include <glm/gtx/quaternion.hpp>

#include "engine/physics/PhysicsConvert.h"

namespace fm {
namespace {
btTransform poseOf(const Object& o) { return bt::transform(o.position(), o.rotation()); }

/// The joint's frame in its own body: at the anchor, its x axis along `axis` (z for hinges).
btTransform frameIn(const Joint& j, glm::vec3 frameAxis) {
    glm::vec3 axis = math::normalized(j.axis);
    if (math::isZero(axis)) axis = {1, 0, 0};
    glm::quat turn = glm::rotation(frameAxis, axis);
    // A btTransform carries no scale, so it is worked into the anchor: (0, 1, 0) on an object
    // scaled by 2 becomes (0, 2, 0).
    return bt::transform(j.anchor * j.object().lossyScale(), turn);
}

// Null also for a body not registered with the world, so buildJoint treats it as absent.
btRigidBody* bodyOf(Rigidbody* r) { return r && r->state().registered ? r->state().body : nullptr; }
} // namespace

Joint::Joint() : state_(std::make_unique<JointState>()) {}
// The copy gets fresh state, since a constraint shared by two joints would be deleted twice.
Joint::Joint(const Joint& other)
    : Behaviour(other), connectedBody(other.connectedBody), anchor(other.anchor), axis(other.axis),
      state_(std::make_unique<JointState>()) {}
Joint::~Joint() {
    if (state_->registered)
        if (auto* world = PhysicsWorld::find()) world->remove(this);
}

void Joint::onEnable() { PhysicsWorld::get().add(this); }
void Joint::onDisable() {
    if (auto* world = PhysicsWorld::find()) world->remove(this);
}
bool Joint::active() const { return state_->constraint != nullptr; }

void Joint::restoreAnchor() {
    auto& st = *state_;
    if (!st.bound) return;
    glm::vec3 p = st.bindPosition;
    glm::quat q = st.bindRotation;
    if (Rigidbody* other = connectedBody.get()) {
        // Reverses the `relative` of buildJoint: a stored (0, 1, 0) with an unturned body now at
        // (5, 2, 0) gives (5, 3, 0).
        p = other->object().position() + other->object().rotation() * p;
        q = other->object().rotation() * q;
    }
    object().setPositionAndRotation(p, q);
    if (auto* own = get<Rigidbody>()) {
        // Speed gathered before the reset would otherwise carry the body off again.
        own->setVelocity(glm::vec3(0));
        own->setAngularVelocity(glm::vec3(0));
    }
}

void PhysicsWorld::add(Joint* j) {
    if (j->state().registered) return;
    j->state().registered = true;
    joints_.push_back(j);
}

void PhysicsWorld::remove(Joint* j) {
    if (!j->state().registered) return;
    dropJoint(j);
    j->state().registered = false;
    std::erase(joints_, j);
}

void PhysicsWorld::dropJoint(Joint* j) {
    auto& st = j->state();
    // The simulation holds a pointer to the constraint, so it must let go before the delete.
    if (st.constraint && parts_) bullet().removeConstraint(st.constraint);
    delete st.constraint;
    st.constraint = nullptr;
    st.builtFor = nullptr;
}

void PhysicsWorld::buildJoint(Joint* j) {
    auto& st = j->state();
    btRigidBody* a = bodyOf(j->get<Rigidbody>());
    btRigidBody* b = bodyOf(j->connectedBody.get());
    // A joint made to a body that is gone holds nothing; only one made without a body holds to the world.
    if (j->connectedBody.get())
        st.toWorld = false;
    else if (!st.bound)
        st.toWorld = true;
    bool wantsOther = !st.toWorld;
    const void* key = b ? static_cast<const void*>(b) : static_cast<const void*>(a);
    if (st.constraint && st.builtFor == key && a) return;
    dropJoint(j);
    if (!a || (wantsOther && !b)) return;
    const Object& own = j->object();
    btTransform aPose = poseOf(own);
    btTransform bPose = b ? poseOf(j->connectedBody->object()) : btTransform::getIdentity();
    btTransform relative = bPose.inverse() * aPose;
    // Recorded at the first build only: a rebuild after the limb has moved must not shift the pose
    // restoreAnchor aims for.
    if (!st.bound) {
        st.bindPosition = bt::position(relative);
        st.bindRotation = bt::rotation(relative);
        st.bound = true;
    }
    if (auto* hinge = dynamic_cast<HingeJoint*>(j)) {
        btTransform fa = frameIn(*j, {0, 0, 1});
        // `relative` carries the frame into the other body's space, so both frames coincide at the
        // present pose and the joint starts without a pull.
        auto* c = b ? new btHingeConstraint(*a, *b, fa, relative * fa) : new btHingeConstraint(*a, fa);
        if (hinge->useLimits) c->setLimit(hinge->minAngle * math::kDeg2Rad, hinge->maxAngle * math::kDeg2Rad);
        st.constraint = c;
    } else if (auto* cone = dynamic_cast<ConeJoint*>(j)) {
        // Bullet twists a cone about its frame's x axis but turns a hinge about z, hence the
        // different start vector.
        btTransform fa = frameIn(*j, {1, 0, 0});
        auto* c = b ? new btConeTwistConstraint(*a, *b, fa, relative * fa) : new btConeTwistConstraint(*a, fa);
        c->setLimit(cone->swing1 * math::kDeg2Rad, cone->swing2 * math::kDeg2Rad, cone->twist * math::kDeg2Rad);
        st.constraint = c;
    }
    if (st.constraint) {
        // True keeps the two linked bodies from colliding with each other, as limbs overlapping at
        // a joint would.
        bullet().addConstraint(st.constraint, true);
        st.builtFor = key;
    }
}

REGISTER_BEHAVIOUR(HingeJoint)
REGISTER_BEHAVIOUR(ConeJoint)

} // namespace fm
