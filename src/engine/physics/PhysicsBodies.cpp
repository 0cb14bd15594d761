// The world's bodies: creating them, following their objects, the moves asked of them and writing
// the simulation's results back.
#include "engine/core/Time.h"
#include "engine/math/Maths.h"
#include "engine/physics/Layers.h"
#include "engine/physics/PhysicsWorld.h"
#include "engine/scene/Object.h"

#include <btBulletDynamicsCommon.h>

#include "engine/physics/PhysicsConvert.h"

namespace fm {
namespace {
constexpr float restSpeed = 0.02f;
/// Gap kept between a moved body and the solid that stopped it.
constexpr float skin = 0.01f;

btTransform poseOf(const Object& o) { return bt::transform(o.position(), o.rotation()); }

btVector3 factors(unsigned frozen, unsigned x, unsigned y, unsigned z) {
    return {frozen & x ? 0.f : 1.f, frozen & y ? 0.f : 1.f, frozen & z ? 0.f : 1.f};
}

void applySettings(Rigidbody& r, btRigidBody& body) {
    body.setDamping(std::max(0.f, r.drag) / (1 + std::max(0.f, r.drag)), std::clamp(r.angularDrag, 0.f, 1.f));
    body.setLinearFactor(factors(r.constraints, FreezePositionX, FreezePositionY, FreezePositionZ));
    body.setAngularFactor(factors(r.constraints, FreezeRotationX, FreezeRotationY, FreezeRotationZ));
    // Frozen axes hold even against velocities set by code.
    body.setLinearVelocity(body.getLinearVelocity() * body.getLinearFactor());
    body.setAngularVelocity(body.getAngularVelocity() * body.getAngularFactor());
    int flags = body.getFlags();
    if (r.useGravity) {
        body.setFlags(flags & ~BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(body.getCollisionFlags() & btCollisionObject::CF_KINEMATIC_OBJECT
                            ? btVector3(0, 0, 0)
                            : PhysicsWorld::get().bullet().getGravity());
    } else {
        body.setFlags(flags | BT_DISABLE_WORLD_GRAVITY);
        body.setGravity(btVector3(0, 0, 0));
    }
}
} // namespace

void PhysicsWorld::syncBody(Rigidbody* r) {
    auto& st = r->state();
    const Object& o = r->object();
    int layer = o.layer();
    bool kinematicChanged = st.body && (st.body->isKinematicObject() != r->kinematic);
    if (st.body && (layer != st.builtLayer || Layers::version() != st.builtMatrix || kinematicChanged)) {
        // Re-entering the world refreshes its filter and its static or moving role.
        bullet().removeRigidBody(st.body);
        st.builtLayer = -1;
        st.compoundDirty = true;
    }
    if (!st.body) {
        st.compound = new btCompoundShape();
        btRigidBody::btRigidBodyConstructionInfo info(1, nullptr, st.compound);
        st.body = new btRigidBody(info);
        st.body->setUserIndex(2);
        st.body->setUserPointer(r);
        st.body->setWorldTransform(poseOf(o));
        st.body->setInterpolationWorldTransform(poseOf(o));
        st.body->setLinearVelocity(bt::vec(st.velocity));
        st.body->setAngularVelocity(bt::vec(st.angularVelocity));
        st.body->setSleepingThresholds(0.1f, 0.1f);
        st.syncedVersion = o.transformVersion();
        st.builtLayer = -1;
        st.compoundDirty = true;
        st.previousPosition = st.currentPosition = o.position();
        st.previousRotation = st.currentRotation = o.rotation();
    }
    if (st.builtLayer < 0) {
        int flags = st.body->getCollisionFlags() & ~btCollisionObject::CF_KINEMATIC_OBJECT;
        st.body->setCollisionFlags(r->kinematic ? flags | btCollisionObject::CF_KINEMATIC_OBJECT : flags);
        st.body->forceActivationState(r->kinematic ? DISABLE_DEACTIVATION : ACTIVE_TAG);
        if (r->kinematic)
            st.body->setMassProps(0, btVector3(0, 0, 0));
        else
            st.body->setMassProps(std::max(r->mass, 1e-4f), btVector3(1, 1, 1));
        bullet().addRigidBody(st.body, int(Layers::bit(layer)), int(Layers::collisionMask(layer)));
        st.builtLayer = layer;
        st.builtMatrix = Layers::version();
        st.revision = nextRevision();
    }
    applySettings(*r, *st.body);
    if (!r->kinematic && r->mass != st.builtMass) st.compoundDirty = true;
    if (st.syncedVersion != o.transformVersion()) {
        // Its object was moved by code or by a moving parent: the body follows, keeping its velocity.
        // A kinematic body moved a little is in motion (it carries what stands on it); a long jump is a teleport.
        btTransform pose = poseOf(o);
        bool carries = r->kinematic && (pose.getOrigin() - st.body->getWorldTransform().getOrigin()).length() < 1;
        st.body->setWorldTransform(pose);
        if (!carries) st.body->setInterpolationWorldTransform(pose);
        st.body->activate(true);
        st.previousPosition = st.currentPosition = o.position();
        st.previousRotation = st.currentRotation = o.rotation();
        bullet().updateSingleAabb(st.body);
        st.syncedVersion = o.transformVersion();
    }
}

void PhysicsWorld::buildBody(Rigidbody* r) {
    auto& st = r->state();
    st.compoundDirty = false;
    st.revision = nextRevision();
    while (st.compound->getNumChildShapes() > 0) st.compound->removeChildShapeByIndex(0);
    glm::mat4 bodyPose = glm::translate(glm::mat4(1), r->object().position()) * glm::mat4_cast(r->object().rotation());
    glm::mat4 toBody = glm::inverse(bodyPose);
    for (auto* c : st.colliders) {
        auto& cs = c->state();
        const Object& o = c->object();
        glm::mat4 pose = glm::translate(glm::mat4(1), o.position()) * glm::mat4_cast(o.rotation()) *
                         glm::translate(glm::mat4(1), c->center * o.lossyScale());
        cs.builtLocal = toBody * pose;
        btTransform t;
        t.setFromOpenGLMatrix(&cs.builtLocal[0][0]);
        cs.childIndex = st.compound->getNumChildShapes();
        st.compound->addChildShape(t, cs.shape);
    }
    if (st.colliders.empty()) st.compound->addChildShape(btTransform::getIdentity(), &placeholderShape());
    // A body whose colliders are all switched off (a rider on a seat) touches nothing: its stand-in
    // shape only keeps the body valid and must not push what it sits in.
    const int contact = st.body->getCollisionFlags() & ~btCollisionObject::CF_NO_CONTACT_RESPONSE;
    st.body->setCollisionFlags(st.colliders.empty() ? contact | btCollisionObject::CF_NO_CONTACT_RESPONSE : contact);
    st.compound->recalculateLocalAabb();
    if (!r->kinematic) {
        btVector3 inertia(0, 0, 0);
        float mass = std::max(r->mass, 1e-4f);
        st.compound->calculateLocalInertia(mass, inertia);
        st.body->setMassProps(mass, inertia);
        st.body->updateInertiaTensor();
        st.builtMass = r->mass;
    }
    applySettings(*r, *st.body);
    if (auto* proxy = st.body->getBroadphaseHandle())
        bullet().getPairCache()->cleanProxyFromPairs(proxy, bullet().getDispatcher());
    bullet().updateSingleAabb(st.body);
}

void PhysicsWorld::applyMoves(Rigidbody* r) {
    auto& st = r->state();
    if (!st.body) return;
    btTransform pose = st.body->getWorldTransform();
    if (st.hasRotation) pose.setRotation(bt::quat(st.pendingRotation));
    if (st.hasMove) {
        glm::vec3 from = bt::vec(pose.getOrigin());
        glm::vec3 delta = st.pendingMove;
        if (!r->kinematic && glm::length(delta) > 1e-6f) {
            // Dynamic bodies stop at solids rather than pass through them. How far the body gets along
            // `d` from `at`, and the face that stops it (zero when nothing does).
            const auto reach = [&](glm::vec3 at, glm::vec3 d, glm::vec3& face) {
                const float length = glm::length(d);
                float allowed = 1, first = 2;
                face = glm::vec3(0);
                btTransform moved = pose;
                moved.setOrigin(bt::vec(at));
                for (int i = 0; i < st.compound->getNumChildShapes(); ++i) {
                    auto* shape = st.compound->getChildShape(i);
                    if (!shape->isConvex()) continue;
                    btTransform child = moved * st.compound->getChildTransform(i);
                    glm::vec3 start = bt::vec(child.getOrigin());
                    SweepHit hit =
                        sweep(static_cast<btConvexShape*>(shape), start, start + d, bt::quat(child.getRotation()),
                              Layers::collisionMask(r->object().layer()), st.body, false, nullptr, true);
                    if (!hit.hit) continue;
                    allowed = std::min(allowed, std::max(0.f, hit.fraction - skin / length));
                    if (hit.fraction < first) first = hit.fraction, face = hit.normal;
                }
                return allowed;
            };
            glm::vec3 face;
            glm::vec3 moved = delta * reach(from, delta, face);
            // What the face stopped runs on along it, as a body pushed against a wall, a corner or the
            // edge of something low slides by it instead of standing stuck: a steep face counts as
            // upright, and the rest leans a hair away from it so that it is not met again at once.
            glm::vec3 rest = delta - moved;
            if (face != glm::vec3(0) && glm::length(rest) > 1e-5f) {
                if (face.y < 0.7f) face = math::normalized(glm::vec3(face.x, 0, face.z));
                const float into = glm::dot(rest, face);
                if (face != glm::vec3(0) && into < 0) {
                    rest -= face * into;
                    rest += face * (0.02f * glm::length(rest));
                    if (glm::length(rest) > 1e-5f) moved += rest * reach(from + moved, rest, face);
                }
            }
            delta = moved;
        }
        pose.setOrigin(bt::vec(from + delta));
    }
    if (st.hasMove || st.hasRotation) {
        st.body->setWorldTransform(pose);
        if (!r->kinematic) st.body->setInterpolationWorldTransform(pose);
        st.body->activate(true);
        bullet().updateSingleAabb(st.body);
    }
    st.hasMove = st.hasRotation = false;
    st.pendingMove = glm::vec3(0);
}

void PhysicsWorld::writeBack(Rigidbody* r) {
    auto& st = r->state();
    if (!st.body) return;
    if (!r->kinematic) {
        if (st.body->getLinearVelocity().length() < restSpeed && st.body->getAngularVelocity().length() < restSpeed) {
            // At rest: report exactly zero, as landing checks compare with zero.
            st.body->setLinearVelocity(btVector3(0, 0, 0));
            st.body->setAngularVelocity(btVector3(0, 0, 0));
        }
    }
    const btTransform& pose = st.body->getWorldTransform();
    Object& o = r->object();
    glm::vec3 p = bt::position(pose);
    glm::quat q = bt::rotation(pose);
    if (p != o.position() || q != o.rotation()) o.setPositionAndRotation(p, q);
    st.syncedVersion = o.transformVersion();
    st.previousPosition = st.currentPosition;
    st.previousRotation = st.currentRotation;
    st.currentPosition = p;
    st.currentRotation = q;
}

void PhysicsWorld::beforeRender() {
    // Interpolating bodies are drawn between their last two steps, by how far the frame is past the last.
    float alpha = std::clamp(float(Time::time() - lastStepTime_) / Time::fixedDelta(), 0.f, 1.f);
    for (auto* r : bodies_) {
        auto& st = r->state();
        if (!r->interpolate || r->kinematic || !st.body || st.syncedVersion != r->object().transformVersion()) continue;
        Object& o = r->object();
        o.setPositionAndRotation(glm::mix(st.previousPosition, st.currentPosition, alpha),
                                 glm::slerp(st.previousRotation, st.currentRotation, alpha));
        st.syncedVersion = o.transformVersion();
    }
}

void PhysicsWorld::physicsStep() {
    sync();
    for (auto* r : bodies_) {
        auto& st = r->state();
        if (st.body && (glm::dot(st.force, st.force) > 0 || glm::dot(st.torque, st.torque) > 0)) {
            st.body->applyCentralForce(bt::vec(st.force));
            st.body->applyTorque(bt::vec(st.torque));
            st.body->activate(true);
        }
        st.force = st.torque = glm::vec3(0);
        applyMoves(r);
        if (st.body) st.velocityBeforeStep = bt::vec(st.body->getLinearVelocity());
    }
    bullet().stepSimulation(Time::fixedDelta(), 0, Time::fixedDelta());
    lastStepTime_ = Time::time();
    for (auto* r : std::vector<Rigidbody*>(bodies_)) writeBack(r);
    // Only the step has run since the look above, and it moves bodies without touching any field.
    syncMoved();
    deliverContacts();
    deliverTriggers();
}

} // namespace fm
